#!/usr/bin/env bash
# Installs what is missing, builds the library and its tests, and runs every test.
# The unit tests and the native request path run under AddressSanitizer and
# UndefinedBehaviorSanitizer; the JVM tests load a build without sanitizers,
# since the JVM uses SIGSEGV on purpose.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON >/dev/null
cmake --build build/debug -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/debug && ctest --output-on-failure -j "$jobs")
# The round trip's summary: passing programs per compiler and the line figure.
cat build/debug/roundtrip/summary.txt
# The real-jar runner's summary: per jar and in all, classes recompiled,
# null results, listing methods, javac's commonest errors, line alignment.
cat build/debug/realjar/summary.txt
# Fuzzing of the whole request path, bounded and with a fixed seed so that a
# run is repeatable; a longer, random run: tests/fuzz/fuzz.sh 600
tests/fuzz/fuzz.sh 30 -seed=1 >build/fuzz.log 2>&1 || { tail -60 build/fuzz.log; exit 1; }
tail -6 build/fuzz.log
