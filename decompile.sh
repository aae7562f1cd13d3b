#!/usr/bin/env bash
# Usage: ./decompile.sh BASE a/b/C.class
# Installs what is missing, builds the library (Release, the Mac flavour: LF
# line ends, no logging), loads it into a JVM through the Varnolt stand-in and
# prints the decompiled class. BASE is a directory or a .jar/.zip archive.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BASE a/b/C.class" >&2
  exit 2
fi
base=$1
case "$base" in
  /*) ;;
  *) base="$PWD/$base" ;;
esac
cd "$(dirname "$0")"
./scripts/setup.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF -DZQ_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zqplug_mac >/dev/null
javac -nowarn -d "$build/java" java/src/zq/ide/intellij/Varnolt.java
exec java -Djava.library.path="$build/mac" -cp "$build/java" zq.ide.intellij.Varnolt "$base" "$2"
