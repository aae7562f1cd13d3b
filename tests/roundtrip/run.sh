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
# A failure has a kind, worst first: "wrong-meaning" (the text recompiles and
# runs, and prints something else, ends differently or does not end),
# "listing" (a method written as "// ERROR //", or no text for a class) and
# "no-compile" (javac rejects the text).
#
# The results are checked against status.txt beside this script, one line per
# program and compiler. A line moves only toward better: a "pass" line that
# fails, a "fail" line whose kind becomes worse, a program that gains listing
# methods, an alignment count below its floor, a missing or stale line, a
# sanitizer report from the driver or a corpus program that does not build
# all fail the run; so does a line that got better without being recorded (a
# "fail" line that passes, or a kind that improved). --update rewrites
# status.txt from this run instead (keep the reasons honest and commit it with
# the change that moved a line). Naming programs runs only those and checks
# only their lines.
#
# Line alignment (javac -g build): the printer places each numbered line
# after the one before it at the distance of their line numbers. Of each two
# consecutive output lines "/* M */ ..." and "/* N */ ..." of one text with
# N > M, the pair is aligned when the second stands N - M physical lines
# below the first. A program's aligned pairs are its floor; the share of
# aligned pairs over the whole corpus has a floor of its own in the table
# (the line "*alignment").
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# The corpus and the table; the runner's own test points them elsewhere.
corpus=${ROUNDTRIP_CORPUS:-$here/programs}
table=$here/status.txt
# No perf-data file and no JVM log lines: under heavy load the JVM warns on
# stdout when it cannot map its perf-data file, which a program's output
# must not contain.
JVM_FLAGS=(-XX:TieredStopAtLevel=1 -XX:+UseSerialGC -Xshare:auto -XX:-UsePerfData -Xlog:disable)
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

# Counts the alignment of decompiled texts: prints "aligned pairs onLine
# numbered", where pairs are the consecutive numbered lines N after M with
# N > M in one text, aligned those of them that stand N - M lines apart, and
# onLine the numbered lines that are physical line N.
count_lines() {
    awk 'FNR == 1 { last = 0 }
         match($0, /^\/\* *[0-9]+ \*\//) {
             n = substr($0, 3, RLENGTH - 4) + 0; numbered++; if (n == FNR) on++
             if (last > 0 && n > last) { pairs++; if (FNR - lastRow == n - last) aligned++ }
             last = n; lastRow = FNR
         }
         END { printf "%d %d %d %d\n", aligned, pairs, on, numbered }' /dev/null "$@"
}

# Rank of a failure kind, best first, for the ratchet.
kind_rank() {
    case $1 in
        -) echo 0 ;;
        no-compile) echo 1 ;;
        listing) echo 2 ;;
        *) echo 3 ;;
    esac
}

# The steps of one program with one compiler, in its job folder
# <work>/<program>/<compiler>: original/ (the compiled program), expected
# (its output), decompiled/ (the driver's text), recompiled/ and actual. A
# step that finds the reason of a failure writes it to <job>/reason (and a
# listing its count of listing methods to <job>/listings); the last writes
# <job>/result: status, kind, listing methods and reason, separated by tabs.
# An "error" status is a fault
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

    # Top-level classes: every class file whose name has no '$', and one
    # whose name has a '$' when no class file is named by a part of its name
    # before a '$' (a top-level class named A$B); the driver reads each
    # one's inner classes itself.
    local reason="" class classes listings=0
    classes=$(cd "$job/original" && find . -name '*.class' | sed 's|^\./||' | sort | awk '
        { names[NR] = $0; have[$0] = 1 }
        END {
            for (i = 1; i <= NR; i++) {
                stem = substr(names[i], 1, length(names[i]) - 6); top = 1
                for (p = 1; p <= length(stem); p++)
                    if (substr(stem, p, 1) == "$" && (substr(stem, 1, p - 1) ".class") in have) top = 0
                if (top) print names[i]
            }
        }')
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
            listings=$((listings + 1))
            [ -n "$reason" ] || reason="no text for $class"
        else
            local failed
            failed=$(grep -c '// ERROR //' "$text")
            listings=$((listings + failed))
            if [ -z "$reason" ] && [ "$failed" -gt 0 ]; then
                reason="a method of $class failed (// ERROR //)"
            fi
        fi
    done
    echo "$listings" >"$job/listings"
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
        printf 'error\t-\t0\t%s\n' "$(cut -f2- "$job/error")" >"$job/result"
        return
    fi
    local reason="" kind=listing listings=0
    [ -f "$job/listings" ] && listings=$(cat "$job/listings")
    [ -f "$job/reason" ] && reason=$(cat "$job/reason")
    if [ -z "$reason" ] && [ "$(cat "$job/recompile.log.status")" != 0 ]; then
        reason="javac: $(first_line 'error' "$job/recompile.log" "$job/decompiled")"
        kind=no-compile
    fi
    if [ -z "$reason" ]; then
        run_main "$job/recompiled" "$program" "$job/actual"
        reason=$(compare_runs "$job/expected" "$job/actual")
        kind=wrong-meaning
    fi
    if [ -z "$reason" ]; then
        printf 'pass\t-\t%s\t\n' "$listings" >"$job/result"
    else
        printf 'fail\t%s\t%s\t%s\n' "$kind" "$listings" "$reason" >"$job/result"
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
    echo "0 0 0 0" >"$job/lines"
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

# The table: program, compiler, status, failure kind ("-" for a pass),
# listing methods, alignment floor ("-" but for javac-g) and reason,
# separated by tabs; '#' starts a comment line. The line "*alignment" holds
# the floor of the corpus's aligned share (javac-g), in tenths of a percent.
declare -A want_status want_kind want_listings want_floor
share_floor=-
if [ -f "$table" ]; then
    while IFS=$'\t' read -r program compiler status kind listings floor _; do
        case $program in ''|'#'*) continue ;; esac
        if [ "$program" = '*alignment' ]; then
            share_floor=$status
            continue
        fi
        want_status["$program/$compiler"]=$status
        want_kind["$program/$compiler"]=$kind
        want_listings["$program/$compiler"]=$listings
        want_floor["$program/$compiler"]=$floor
    done <"$table"
fi

problems=()
wrong=()
declare -A seen passed total
aligned_all=0 pairs_all=0 on_line=0 numbered=0
new_table=()
for entry in "${jobs[@]}"; do
    read -r program compiler <<<"$entry"
    key=$program/$compiler
    seen[$key]=1
    status=error kind=- listings=0 reason="the job left no result"
    if [ -f "$work/$key/result" ]; then
        IFS=$'\t' read -r status kind listings reason <"$work/$key/result"
    fi
    read -r aligned pairs on all <"$work/$key/lines"
    floor=-
    if [ "$compiler" = javac-g ]; then
        floor=$aligned
        aligned_all=$((aligned_all + aligned)) pairs_all=$((pairs_all + pairs))
        on_line=$((on_line + on)) numbered=$((numbered + all))
    fi
    total[$compiler]=$(( ${total[$compiler]:-0} + 1 ))
    [ "$status" = pass ] && passed[$compiler]=$(( ${passed[$compiler]:-0} + 1 ))
    [ "$kind" = wrong-meaning ] && wrong+=("$key: $reason")
    new_table+=("$(printf '%s\t%s\t%s\t%s\t%s\t%s\t%s' "$program" "$compiler" "$status" "$kind" "$listings" "$floor" "$reason")")

    if [ "$status" = error ]; then
        problems+=("$key: $reason")
        continue
    fi
    [ $update = 1 ] && continue
    want=${want_status[$key]:-}
    if [ -z "$want" ]; then
        problems+=("$key: no line in status.txt (run.sh --update adds it)")
        continue
    elif [ "$want" = pass ] && [ "$status" != pass ]; then
        problems+=("$key: listed as pass, fails ($kind): $reason")
    elif [ "$want" = fail ] && [ "$status" = pass ]; then
        problems+=("$key: listed as fail, now passes: record it with run.sh --update")
    elif [ "$status" = fail ]; then
        was=${want_kind[$key]:-}
        if [ "$(kind_rank "$kind")" -gt "$(kind_rank "$was")" ]; then
            problems+=("$key: listed as $was, now $kind: $reason")
        elif [ "$(kind_rank "$kind")" -lt "$(kind_rank "$was")" ]; then
            problems+=("$key: listed as $was, now better ($kind): record it with run.sh --update")
        fi
    fi
    want=${want_listings[$key]:-0}
    if [ "$listings" -gt "$want" ]; then
        problems+=("$key: $listings listing methods or missing texts, more than the $want listed")
    elif [ "$listings" -lt "$want" ]; then
        echo "roundtrip: $key: $listings listing methods or missing texts, fewer than the $want listed"
    fi
    want=${want_floor[$key]:--}
    if [ "$compiler" = javac-g ] && [ "$want" != - ] && [ "$aligned" -lt "$want" ]; then
        problems+=("$key: $aligned aligned line pairs, below the floor of $want")
    elif [ "$compiler" = javac-g ] && [ "$want" != - ] && [ "$aligned" -gt "$want" ]; then
        echo "roundtrip: $key: $aligned aligned line pairs, the floor can rise from $want"
    fi
done
# The aligned share in tenths of a percent, over the whole corpus only.
share=-
[ "$pairs_all" -gt 0 ] && share=$(( aligned_all * 1000 / pairs_all ))
if [ ${#only[@]} -eq 0 ] && [ $update = 0 ]; then
    for key in "${!want_status[@]}"; do
        [ -n "${seen[$key]:-}" ] || problems+=("$key: in status.txt but not in the corpus")
    done
    if [ "$share_floor" != - ] && [ "$share" != - ] && [ "$share" -lt "$share_floor" ]; then
        problems+=("*alignment: aligned share $share, below the floor of $share_floor (tenths of a percent)")
    elif [ "$share_floor" != - ] && [ "$share" != - ] && [ "$share" -gt "$share_floor" ]; then
        echo "roundtrip: aligned share $share, the floor can rise from $share_floor (tenths of a percent)"
    fi
fi

if [ $update = 1 ] && [ ${#problems[@]} -gt 0 ]; then
    echo "roundtrip: status.txt not updated: the run has errors"
elif [ $update = 1 ]; then
    # A partial run keeps the share floor as it was.
    if [ ${#only[@]} -gt 0 ] || [ "$share" = - ]; then
        share=$share_floor
    fi
    {
        echo "# Round trip status, one line per program and compiler (tests/roundtrip/run.sh)."
        echo "# program	compiler	status	kind	listing methods	aligned line pairs (javac-g)	reason"
        printf '*alignment\tjavac-g\t%s\t-\t-\t-\tfloor of the aligned share, tenths of a percent\n' "$share"
        if [ ${#only[@]} -gt 0 ] && [ -f "$table" ]; then
            # Lines of the programs not run this time stay as they were.
            grep -v -e '^#' -e '^\*alignment' "$table" | while IFS= read -r line; do
                printf '%s\n' "${programs[@]}" | grep -qxF "${line%%$'\t'*}" || printf '%s\n' "$line"
            done
        fi
        printf '%s\n' "${new_table[@]}"
    } | { read -r a; read -r b; read -r c; printf '%s\n%s\n%s\n' "$a" "$b" "$c"; sort -t$'\t' -k1,1 -k2,2; } >"$table.new"
    mv "$table.new" "$table"
    echo "roundtrip: status.txt updated"
fi

percent=-
[ "$pairs_all" -gt 0 ] && percent=$(awk -v a="$aligned_all" -v p="$pairs_all" 'BEGIN { printf "%.1f%%", 100 * a / p }')
summary="roundtrip:"
for compiler in javac-g javac ecj jasmin; do
    [ -n "${total[$compiler]:-}" ] && summary+=" $compiler ${passed[$compiler]:-0}/${total[$compiler]} pass,"
done
summary+=" wrong meaning ${#wrong[@]},"
summary+=" aligned line pairs (javac-g) $aligned_all of $pairs_all ($percent), on their line number $on_line of $numbered numbered, ${elapsed}s"
echo "$summary"
echo "$summary" >"$work/summary.txt"
if [ ${#wrong[@]} -gt 0 ]; then
    printf 'roundtrip: wrong meaning: %s\n' "${wrong[@]}"
    printf 'roundtrip: wrong meaning: %s\n' "${wrong[@]}" >>"$work/summary.txt"
fi

if [ ${#problems[@]} -gt 0 ]; then
    printf 'roundtrip: FAILED %s\n' "${problems[@]}"
    echo "roundtrip: the work folders are in $work/<program>/<compiler>"
    exit 1
fi
exit 0
