#!/usr/bin/env bash
# Round trip of the corpus: every program under programs/<Name>/ is compiled
# (javac --release 8 -g, javac --release 8, ecj -8; jasmin for a folder of
# .j files), each of its top-level classes is decompiled with its inner
# classes by the native driver into a fresh source folder, that folder is
# compiled alone with javac, and the recompiled main must print the same
# output and end with the same exit code as the original.
#
#   run.sh --driver ZQDECOMPILE --work DIR [--update] [PROGRAM...]
#          [--corpus DIR --table FILE]   (another corpus, for the runner's test)
#
# The results are checked against status.txt beside this script, one line per
# program and compiler: a "pass" line that fails, a "fail" line that passes, a
# line-fidelity count below its floor, a missing or stale line, a sanitizer
# report from the driver or a corpus program that does not build all fail the
# run. --update rewrites status.txt from this run instead (keep the reasons
# honest and commit it with the change that moved a line). Naming programs
# runs only those and checks only their lines.
#
# Line fidelity (javac -g build): an output line that starts with "/* N */"
# sits on its own line when it is physical line N of the text; the count of
# such lines over a program's classes is its floor.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# The corpus and the table; the runner's own test points them elsewhere.
corpus=${ROUNDTRIP_CORPUS:-$here/programs}
table=$here/status.txt
JVM_FLAGS=(-XX:TieredStopAtLevel=1 -XX:+UseSerialGC -Xshare:auto)
RUN_TIMEOUT=${ZQ_ROUNDTRIP_TIMEOUT:-20}
DRIVER_TIMEOUT=60

# One-line text of a file's first lines matching a pattern, with the work
# folder taken out so that reasons stay the same between runs.
first_line() {
    local pattern=$1 file=$2 dir=$3
    grep -m1 -E -- "$pattern" "$file" | sed -e "s|$dir/||g" -e 's/\t/ /g' | cut -c1-160
}

# Runs a program's main under a time limit: stdout to a file, exit status
# to another.
run_main() {
    local classes=$1 main=$2 out=$3
    (cd "$classes" && timeout "$RUN_TIMEOUT" java "${JVM_FLAGS[@]}" -cp . "$main" </dev/null >"$out" 2>"$out.err")
    echo $? >"$out.status"
}

# The reason that two runs differ, or nothing when they agree.
compare_runs() {
    local want=$1 got=$2
    if [ "$(cat "$got.status")" = 124 ]; then
        echo "recompiled main did not end within ${RUN_TIMEOUT}s"
    elif ! cmp -s "$want" "$got"; then
        if [ ! -s "$got" ]; then
            echo "recompiled main prints nothing"
        else
            # "differ: byte B, line L", or "EOF on FILE after byte B, line L"
            # when one output is a prefix of the other: then line L + 1.
            local report line
            report=$(cmp "$want" "$got" 2>&1)
            line=$(echo "$report" | sed -n 's/.* line \([0-9]*\).*/\1/p')
            [ -n "$line" ] || line=0
            case $report in *EOF*) line=$((line + 1)) ;; esac
            echo "output differs from line $line: \"$(sed -n "${line}p" "$got" | cut -c1-60)\" instead of \"$(sed -n "${line}p" "$want" | cut -c1-60)\""
        fi
    elif [ "$(cat "$want.status")" != "$(cat "$got.status")" ]; then
        echo "exit status $(cat "$got.status") instead of $(cat "$want.status")$(head -1 "$got.err" | cut -c1-80 | sed 's/^./: &/')"
    fi
}

# Counts the numbered lines of decompiled texts and those that sit on their
# own line number: prints "onLine numbered".
count_lines() {
    awk 'match($0, /^\/\* *[0-9]+ \*\//) {
             n = substr($0, 3, RLENGTH - 4) + 0; numbered++; if (n == FNR) on++
         }
         END { printf "%d %d\n", on, numbered }' /dev/null "$@"
}

# The steps of one program with one compiler, in its job folder
# <work>/<program>/<compiler>: original/ (the compiled program), expected
# (its output), decompiled/ (the driver's text), recompiled/ and actual. A
# step that finds the reason of a failure writes it to <job>/reason; the
# last writes <job>/result: status, tab, reason. An "error" status is a fault
# of the corpus or a sanitizer report, which fails the run whatever the table
# says. The compilers run between the steps, in one JVM for all jobs.

# After the original is compiled: runs it and decompiles its classes.
decompile_step() {
    local program=$1 compiler=$2 driver=$3 job=$4
    if [ "$(cat "$job/original.log.status")" != 0 ]; then
        printf 'error\tthe program does not compile: %s\n' \
            "$(first_line 'error|ERROR' "$job/original.log" "$corpus/$program")" >"$job/error"
        return
    fi
    run_main "$job/original" "$program" "$job/expected"
    if [ "$(cat "$job/expected.status")" = 124 ]; then
        printf 'error\tthe original main did not end within %ss\n' "$RUN_TIMEOUT" >"$job/error"
        return
    fi

    # Top-level classes: every class file whose name has no '$'; the driver
    # reads each one's inner classes itself.
    local reason="" class classes
    classes=$(cd "$job/original" && find . -name '*.class' ! -name '*$*' | sed 's|^\./||' | sort)
    for class in $classes; do
        local text=$job/decompiled/${class%.class}.java
        mkdir -p "$(dirname "$text")"
        timeout "$DRIVER_TIMEOUT" "$driver" --line-numbers on --metadata off "$job/original" "$class" \
            >"$text" 2>"$job/decompile.err"
        local status=$?
        if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$job/decompile.err"; then
            printf 'error\tsanitizer report while decompiling %s: %s\n' "$class" \
                "$(first_line 'ERROR|runtime error' "$job/decompile.err" "$job")" >"$job/error"
            return
        fi
        # The driver ends with 0 (text) or 1 (no text); anything else is a
        # crash or a hang of the library, never a mere failed line.
        if [ $status -gt 1 ]; then
            printf 'error\tthe driver ended with status %s on %s\n' "$status" "$class" >"$job/error"
            return
        fi
        if [ $status -ne 0 ]; then
            rm -f "$text"
            [ -n "$reason" ] || reason="no text for $class"
        elif [ -z "$reason" ] && grep -q '// ERROR //' "$text"; then
            reason="a method of $class failed (// ERROR //)"
        fi
    done
    [ -n "$classes" ] || reason="no class to decompile"
    if [ "$compiler" = javac-g ]; then
        # shellcheck disable=SC2046
        count_lines $(find "$job/decompiled" -name '*.java') >"$job/lines"
    fi
    [ -z "$reason" ] || echo "$reason" >"$job/reason"
}

# After the decompiled text is compiled: runs it and compares.
finish_step() {
    local program=$1 job=$2
    if [ -f "$job/error" ]; then
        cp "$job/error" "$job/result"
        return
    fi
    local reason=""
    [ -f "$job/reason" ] && reason=$(cat "$job/reason")
    if [ -z "$reason" ] && [ "$(cat "$job/recompile.log.status")" != 0 ]; then
        reason="javac: $(first_line 'error' "$job/recompile.log" "$job/decompiled")"
    fi
    if [ -z "$reason" ]; then
        run_main "$job/recompiled" "$program" "$job/actual"
        reason=$(compare_runs "$job/expected" "$job/actual")
    fi
    if [ -z "$reason" ]; then
        printf 'pass\t\n' >"$job/result"
    else
        printf 'fail\t%s\n' "$reason" >"$job/result"
    fi
}

case ${1:-} in
    --decompile-step) decompile_step "$4" "$5" "$2" "$3/$4/$5"; exit 0 ;;
    --finish-step) finish_step "$3" "$2/$3/$4"; exit 0 ;;
esac

driver="" work="" update=0 only=()
while [ $# -gt 0 ]; do
    case $1 in
        --driver) driver=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --update) update=1; shift ;;
        --corpus) corpus=$(cd "$2" && pwd); export ROUNDTRIP_CORPUS=$corpus; shift 2 ;;
        --table) table=$2; shift 2 ;;
        -*) echo "usage: $0 --driver ZQDECOMPILE --work DIR [--update] [PROGRAM...]" >&2; exit 2 ;;
        *) only+=("$1"); shift ;;
    esac
done
if [ -z "$driver" ] || [ -z "$work" ] || [ ! -x "$driver" ]; then
    echo "usage: $0 --driver ZQDECOMPILE --work DIR [--update] [PROGRAM...]" >&2
    exit 2
fi
driver=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")
mkdir -p "$work"
work=$(cd "$work" && pwd)
threads=${ZQ_ROUNDTRIP_JOBS:-$(nproc)}

# The corpus: each folder is a program; .j files make it a jasmin program.
compilers_of() {
    if compgen -G "$corpus/$1/*.j" >/dev/null; then
        echo jasmin
    else
        echo javac-g javac ecj
    fi
}
programs=()
if [ ${#only[@]} -gt 0 ]; then
    programs=("${only[@]}")
else
    for dir in "$corpus"/*/; do
        programs+=("$(basename "$dir")")
    done
fi
jobs=()
for program in "${programs[@]}"; do
    if [ ! -d "$corpus/$program" ]; then
        echo "roundtrip: no program $program" >&2
        exit 2
    fi
    for compiler in $(compilers_of "$program"); do
        jobs+=("$program $compiler")
    done
done

start=$(date +%s)
# The batch compiler, built once per change of its source.
tool=$work/tool
if [ ! -f "$tool/BatchCompile.class" ] || [ "$here/BatchCompile.java" -nt "$tool/BatchCompile.class" ]; then
    rm -rf "$tool"
    javac -nowarn -d "$tool" "$here/BatchCompile.java" || exit 2
fi
ecj_jar=${ECJ_JAR:-$(sed -n 's/^JAVA_CLASSPATH=//p' "$(command -v ecj)" 2>/dev/null | head -1)}
batch_compile() {
    ECJ_JAR=$ecj_jar java -XX:+UseSerialGC -Xshare:auto -cp "$tool${ecj_jar:+:$ecj_jar}" \
        BatchCompile "$threads" "$1" || exit 2
}

compiles=$work/original.jobs
: >"$compiles"
for entry in "${jobs[@]}"; do
    read -r program compiler <<<"$entry"
    job=$work/$program/$compiler
    rm -rf "$job"
    mkdir -p "$job/decompiled"
    echo "0 0" >"$job/lines"
    if [ "$compiler" = jasmin ]; then
        jasmin -d "$job/original" "$corpus/$program"/*.j >"$job/original.log" 2>&1
        echo $? >"$job/original.log.status"
    else
        printf '%s\t%s\t%s\t%s\n' "$compiler" "$corpus/$program" "$job/original" "$job/original.log" >>"$compiles"
    fi
done
batch_compile "$compiles"

# A program may patch its compiled classes, for shapes that no Java source
# can declare (two fields of one name): each line of its patch.txt names a
# Utf8 constant and the text of the same length that replaces it.
for entry in "${jobs[@]}"; do
    read -r program compiler <<<"$entry"
    patch=$corpus/$program/patch.txt
    [ -f "$patch" ] || continue
    while read -r from to; do
        case $from in ''|'#'*) continue ;; esac
        if [ ${#from} != ${#to} ]; then
            echo "roundtrip: $patch: '$from' and '$to' differ in length" >&2
            exit 2
        fi
        find "$work/$program/$compiler/original" -name '*.class' -exec perl -0777 -pi -e '
            BEGIN { my ($f, $t) = splice @ARGV, 0, 2;
                    $p = "\x01" . pack("n", length $f) . $f; $r = "\x01" . pack("n", length $t) . $t; }
            s/\Q$p\E/$r/g' "$from" "$to" {} +
    done <"$patch"
done

printf '%s\n' "${jobs[@]}" | xargs -P "$threads" -L 1 bash "$0" --decompile-step "$driver" "$work"

compiles=$work/recompile.jobs
: >"$compiles"
for entry in "${jobs[@]}"; do
    read -r program compiler <<<"$entry"
    job=$work/$program/$compiler
    if [ ! -f "$job/error" ] && [ ! -f "$job/reason" ]; then
        printf 'recompile\t%s\t%s\t%s\n' "$job/decompiled" "$job/recompiled" "$job/recompile.log" >>"$compiles"
    fi
done
batch_compile "$compiles"

printf '%s\n' "${jobs[@]}" | xargs -P "$threads" -L 1 bash "$0" --finish-step "$work"
elapsed=$(( $(date +%s) - start ))

# The table: program, compiler, status, line floor ("-" but for javac-g) and
# reason, separated by tabs; '#' starts a comment line.
declare -A want_status want_floor
if [ -f "$table" ]; then
    while IFS=$'\t' read -r program compiler status floor _; do
        case $program in ''|'#'*) continue ;; esac
        want_status["$program/$compiler"]=$status
        want_floor["$program/$compiler"]=$floor
    done <"$table"
fi

problems=()
declare -A seen passed total
on_line=0 numbered=0
new_table=()
for entry in "${jobs[@]}"; do
    read -r program compiler <<<"$entry"
    key=$program/$compiler
    seen[$key]=1
    status=error reason="the job left no result"
    if [ -f "$work/$key/result" ]; then
        IFS=$'\t' read -r status reason <"$work/$key/result"
    fi
    read -r on all <"$work/$key/lines"
    floor=-
    if [ "$compiler" = javac-g ]; then
        floor=$on
        on_line=$((on_line + on)) numbered=$((numbered + all))
    fi
    total[$compiler]=$(( ${total[$compiler]:-0} + 1 ))
    [ "$status" = pass ] && passed[$compiler]=$(( ${passed[$compiler]:-0} + 1 ))
    new_table+=("$(printf '%s\t%s\t%s\t%s\t%s' "$program" "$compiler" "$status" "$floor" "$reason")")

    if [ "$status" = error ]; then
        problems+=("$key: $reason")
        continue
    fi
    [ $update = 1 ] && continue
    want=${want_status[$key]:-}
    if [ -z "$want" ]; then
        problems+=("$key: no line in status.txt (run.sh --update adds it)")
    elif [ "$want" = pass ] && [ "$status" != pass ]; then
        problems+=("$key: listed as pass, fails: $reason")
    elif [ "$want" = fail ] && [ "$status" = pass ]; then
        problems+=("$key: listed as fail, now passes: mark it pass in status.txt")
    fi
    want=${want_floor[$key]:--}
    if [ "$compiler" = javac-g ] && [ "$want" != - ] && [ "$on" -lt "$want" ]; then
        problems+=("$key: $on lines on their line number, below the floor of $want")
    elif [ "$compiler" = javac-g ] && [ "$want" != - ] && [ "$on" -gt "$want" ]; then
        echo "roundtrip: $key: $on lines on their line number, the floor can rise from $want"
    fi
done
if [ ${#only[@]} -eq 0 ] && [ $update = 0 ]; then
    for key in "${!want_status[@]}"; do
        [ -n "${seen[$key]:-}" ] || problems+=("$key: in status.txt but not in the corpus")
    done
fi

if [ $update = 1 ] && [ ${#problems[@]} -gt 0 ]; then
    echo "roundtrip: status.txt not updated: the run has errors"
elif [ $update = 1 ]; then
    {
        echo "# Round trip status, one line per program and compiler (tests/roundtrip/run.sh)."
        echo "# program	compiler	status	floor of lines on their line number (javac-g)	reason"
        if [ ${#only[@]} -gt 0 ] && [ -f "$table" ]; then
            # Lines of the programs not run this time stay as they were.
            grep -v '^#' "$table" | while IFS= read -r line; do
                printf '%s\n' "${programs[@]}" | grep -qxF "${line%%$'\t'*}" || printf '%s\n' "$line"
            done
        fi
        printf '%s\n' "${new_table[@]}"
    } | { read -r a; read -r b; printf '%s\n%s\n' "$a" "$b"; sort -t$'\t' -k1,1 -k2,2; } >"$table.new"
    mv "$table.new" "$table"
    echo "roundtrip: status.txt updated"
fi

summary="roundtrip:"
for compiler in javac-g javac ecj jasmin; do
    [ -n "${total[$compiler]:-}" ] && summary+=" $compiler ${passed[$compiler]:-0}/${total[$compiler]} pass,"
done
summary+=" lines on their line number (javac-g) $on_line of $numbered numbered, ${elapsed}s"
echo "$summary"
echo "$summary" >"$work/summary.txt"

if [ ${#problems[@]} -gt 0 ]; then
    printf 'roundtrip: FAILED %s\n' "${problems[@]}"
    echo "roundtrip: the work folders are in $work/<program>/<compiler>"
    exit 1
fi
exit 0
