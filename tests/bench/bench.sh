#!/usr/bin/env bash
# Benchmark (not a test): decompiles every top-level class of the given jars
# in one JVM through the JNI library of a Release build (the Mac flavour), and
# prints classes, null results, total time, median, 95th percentile and
# maximum time per class and the JVM's peak resident memory; then the
# read-only floor of the same classes, measured by the native driver's
# benchmark mode (each class only read, then decompiled whole, in one
# process), with the ratios to it. Figures are given for all classes and for
# those without invokedynamic.
#
#   tests/bench/bench.sh JAR...
#
# Real jars come from Debian packages, installed by hand (not by the setup):
#   sudo apt-get install libcommons-lang3-java libguava-java
#   tests/bench/bench.sh /usr/share/java/commons-lang3.jar
#   tests/bench/bench.sh /usr/share/java/guava.jar
set -euo pipefail
if [ $# -eq 0 ]; then
    echo "usage: $0 JAR..." >&2
    exit 2
fi
jars=()
for jar in "$@"; do
    [ -f "$jar" ] || { echo "bench: no file $jar" >&2; exit 2; }
    jars+=("$(cd "$(dirname "$jar")" && pwd)/$(basename "$jar")")
done
cd "$(dirname "$0")/../.."

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF -DZQ_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zqplug_mac zqdecompile >/dev/null
rm -rf "$build/bench-java"
javac -nowarn -d "$build/bench-java" java/src/zq/ide/intellij/Varnolt.java java/src/zq/ide/intellij/Batch.java
exec java -Xshare:auto -Djava.library.path="$build/mac" -cp "$build/bench-java" zq.ide.intellij.Batch \
    --driver "$build/zqdecompile" "${jars[@]}"
