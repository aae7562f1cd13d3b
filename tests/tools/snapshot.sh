#!/usr/bin/env bash
# Decompiles the round-trip corpus (every compiler) and every class of the
# real-jar runner's jars, and keeps only the texts in OUT, for checking that a
# change meant to be behaviour-neutral leaves the output byte-identical:
#
#   tests/tools/snapshot.sh OUT-BEFORE      # on the old tree
#   tests/tools/snapshot.sh OUT-AFTER       # on the new tree
#   diff -r OUT-BEFORE OUT-AFTER
#
# Needs the Debug tree's driver and its no-sanitizer Mac library
# (cmake --build build/debug). The judges' own verdicts are ignored here.
set -uo pipefail
[ $# = 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$out/.work
rm -rf "$scratch" "$out/roundtrip" "$out/realjar"
mkdir -p "$scratch"

"$root/tests/roundtrip/run.sh" --driver "$root/build/debug/zqdecompile" \
    --work "$scratch/roundtrip" >"$scratch/roundtrip.log" 2>&1
"$root/tests/realjar/run.sh" --all --work "$scratch/realjar" >"$scratch/realjar.log" 2>&1

mkdir -p "$out/roundtrip"
for dir in "$scratch"/roundtrip/*/*/decompiled; do
    [ -d "$dir" ] || continue
    job=${dir%/decompiled}
    dest=$out/roundtrip/${job#"$scratch"/roundtrip/}
    mkdir -p "$dest"
    cp -r "$dir"/. "$dest"/
done
mv "$scratch/realjar/texts" "$out/realjar"
# javac's own messages are not the decompiler's output (their order varies).
find "$out/realjar" -name '*.log' -delete
rm -rf "$scratch"
echo "snapshot: $(find "$out" -type f | wc -l) texts in $out"
