#!/usr/bin/env bash
# Real-jar recompile runner: every top-level class without invokedynamic of
# ten jars of Debian packages is decompiled with its inner classes by the
# Mac flavour's JNI library (Release build, in one JVM, line numbers on,
# metadata off) and the text is compiled alone against its jar with javac
# --release 8 (RealJar.java beside this script says what counts).
#
#   run.sh [--library DIR] [--work DIR] [--all] [--update] [CLASS...]
#
# --library: the folder of the Mac flavour's libzqplug.so (default: the
#   build without sanitizers inside the Debug tree, build/debug/release-nosan/mac).
# --work: where texts, javac's messages, results.tsv and summary.txt go
#   (default build/debug/realjar).
# --all: every class. Without it, the classes that sample.txt beside this
#   script lists when it exists (the whole run is then over the test
#   budget), else every class.
# --update: rewrite status.txt's lines of the classes that ran, and the line
#   alignment floor of the scope, instead of checking them.
# CLASS...: only these classes (dotted names), no floor checked.
# For the runner's own test: --table FILE, --sample FILE and --jar
# JAR[=DEP:DEP...] (repeated; paths relative to /usr/share/java or absolute)
# take the place of status.txt, sample.txt and the ten jars.
#
# The results are checked against status.txt: a class whose status differs
# from its line, a missing or stale line, or a line alignment below the
# floor fails the run.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
library=$root/build/debug/release-nosan/mac
work=$root/build/debug/realjar
table=$here/status.txt
sample=$here/sample.txt
all=0 update=0 only=() given=()
usage() {
    echo "usage: $0 [--library DIR] [--work DIR] [--all] [--update] [CLASS...]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case $1 in
        --library) library=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --table) table=$2; shift 2 ;;
        --sample) sample=$2; shift 2 ;;
        --jar) given+=("$2"); shift 2 ;;
        --all) all=1; shift ;;
        --update) update=1; shift ;;
        -*) usage ;;
        *) only+=(--only "$1"); shift ;;
    esac
done
if [ ! -f "$library/libzqplug.so" ]; then
    echo "realjar: no libzqplug.so in $library (build the Debug tree, or give --library)" >&2
    exit 2
fi
library=$(cd "$library" && pwd)
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The jars, each with the jars it needs beside it on the class path: those
# of its Debian dependencies and suggestions that its classes use, and
# jsr305, whose annotations jsoup's classes carry.
java_dir=${ZQ_REALJAR_JARS:-/usr/share/java}
jars=(
    asm-all.jar
    commons-codec.jar
    commons-collections4.jar
    commons-compress.jar=asm-all.jar:xz.jar
    commons-math3.jar
    commons-text.jar=commons-lang3.jar
    jackson-core.jar
    joda-time.jar=joda-convert.jar
    jsoup.jar=jsr305.jar
    xz.jar
)
[ ${#given[@]} -eq 0 ] || jars=("${given[@]}")
args=()
for jar in "${jars[@]}"; do
    files=()
    IFS=':' read -r -a names <<<"${jar/=/:}"
    for name in "${names[@]}"; do
        case $name in /*) file=$name ;; *) file=$java_dir/$name ;; esac
        [ -f "$file" ] || { echo "realjar: no $file (scripts/setup.sh installs the jars)" >&2; exit 2; }
        files+=("$file")
    done
    path=${files[0]}
    if [ ${#files[@]} -gt 1 ]; then
        deps=("${files[@]:1}")
        path+="=$(IFS=:; echo "${deps[*]}")"
    fi
    args+=("$path")
done

# The runner, with the plug-in stand-in and the host IDE's stand-ins that
# give the library its preferences, built once per change of a source.
tool=$work/tool
sources=("$here/RealJar.java" "$root/java/src/zq/ide/intellij/Varnolt.java")
while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$root/java/host/full" -name '*.java' -print0)
stale=0
[ -f "$tool/RealJar.class" ] || stale=1
for f in "${sources[@]}"; do
    [ "$f" -nt "$tool/RealJar.class" ] && stale=1
done
if [ $stale = 1 ]; then
    rm -rf "$tool"
    javac -nowarn -d "$tool" "${sources[@]}" || exit 2
fi

scope=()
if [ ${#only[@]} -eq 0 ] && [ $all = 0 ] && [ -f "$sample" ]; then
    scope=(--sample "$sample")
fi
[ $update = 1 ] && scope+=(--update)
rm -rf "$work/texts"
exec java -Xshare:auto -XX:+UseParallelGC -Djava.library.path="$library" \
    -Dzq.host.metadata=false -Dzq.host.lineNumbers=true -cp "$tool" \
    RealJar --work "$work" --table "$table" "${scope[@]}" "${only[@]}" "${args[@]}"
