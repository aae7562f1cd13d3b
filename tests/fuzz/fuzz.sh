#!/usr/bin/env bash
# Builds the class-file fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build/fuzz and runs it for a bounded time.
#   tests/fuzz/fuzz.sh [seconds] [extra libFuzzer options...]
# The seed corpus is every compiled fixture class file under build/*/fixtures
# (build the tests first); findings go to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
shift || true

out=build/fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/findings"
CXX=${FUZZ_CXX:-clang++-14}
command -v "$CXX" >/dev/null || CXX=clang++
# The JNI headers of the JDK whose javac is on the path (the request driver's
# environment wrapper includes them).
jdk=${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -Isrc -I"$jdk/include" -I"$jdk/include/linux" $(wx-config --cxxflags))

# The whole request path: every core folder and the environment wrapper.
shopt -s nullglob
sources=(src/core/*/*.cpp src/intellij/Environment.cpp)
shopt -u nullglob
objects=()
stale=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr '/' '_').o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find src -name '*.h' -newer "$obj" -print -quit)" ]; then
    stale+=("$src")
  fi
  objects+=("$obj")
done
# Compile what changed, one compiler per core.
export CXX out
export FLAGS_FILE="$out/flags"
printf '%s\n' "${flags[@]}" > "$FLAGS_FILE"
if [ ${#stale[@]} -gt 0 ]; then
  printf '%s\0' "${stale[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c \
    'mapfile -t f < "$FLAGS_FILE"; "$CXX" "${f[@]}" -c "$0" -o "$out/obj/$(echo "$0" | tr "/" "_").o"'
fi
"$CXX" "${flags[@]}" -fsanitize=fuzzer tests/fuzz/ClassFileFuzzer.cpp "${objects[@]}" \
  $(wx-config --libs base) -o "$out/classfile_fuzzer"

# Seeds: the compiled fixtures and the regression inputs kept in the tree.
find build -path '*/fixtures/*' -name '*.class' 2>/dev/null | while read -r f; do
  cp -f "$f" "$out/corpus/seed_$(cksum < "$f" | cut -d' ' -f1).class"
done
if [ -d tests/fuzz/regressions ]; then cp -f tests/fuzz/regressions/* "$out/corpus/" 2>/dev/null || true; fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$out/classfile_fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/findings/" -print_final_stats=1 "$@"
