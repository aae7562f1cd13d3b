#!/usr/bin/env bash
# Test of the round-trip runner itself, on a corpus of its own and a stand-in
# driver that prints prepared texts: a faithful text passes, a text that
# prints something else fails, a null result and a "// ERROR //" method fail
# however the program runs, the table's pass and fail lines only move
# forward, the line floor holds, missing and stale table lines are reported,
# a driver that dies fails the run whatever the table says,
# and --update refreshes the lines of the programs it ran.
#
#   selftest.sh WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=${1:?usage: selftest.sh WORK-DIR}
rm -rf "$work"
mkdir -p "$work/corpus" "$work/texts"
work=$(cd "$work" && pwd)

program() {
    mkdir -p "$work/corpus/$1"
    printf 'public class %s {\n    public static void main(String[] args) {\n        System.out.println("%s");\n    }\n}\n' \
        "$1" "$2" >"$work/corpus/$1/$1.java"
}
program Good good
program Wrong wrong
program Gone gone
program Failed failed
program Crash crash

# The driver's texts: Good with one line on its number ("/* 2 */" on line
# 2) and one off it, Wrong printing something else, Failed faithful but with
# a failed method, Gone none at all; on Crash the driver dies.
cat >"$work/texts/Good.java" <<'TEXT'
/*   */ public class Good {
/* 2 */     public static void main(String[] args) {
/* 5 */         System.out.println("good");
/*   */     }
/*   */ }
TEXT
printf 'public class Wrong {\n    public static void main(String[] args) {\n        System.out.println("bad");\n    }\n}\n' \
    >"$work/texts/Wrong.java"
printf 'public class Failed {\n    public static void main(String[] args) {\n        System.out.println("failed");\n    }\n    // ERROR //\n}\n' \
    >"$work/texts/Failed.java"
cat >"$work/driver.sh" <<TEXT
#!/usr/bin/env bash
# Stand-in driver: the prepared text of the class named last, or no text.
for last; do :; done
[ "\$last" != Crash.class ] || exit 139
text="$work/texts/\${last%.class}.java"
[ -f "\$text" ] || { echo "no text" >&2; exit 1; }
cat "\$text"
TEXT
chmod +x "$work/driver.sh"

cat >"$work/status.txt" <<'TEXT'
# program	compiler	status	floor	reason
Good	javac-g	pass	1	
Good	javac	pass	-	
Good	ecj	fail	-	listed as failing, passes now
Wrong	javac-g	pass	1	listed as passing, fails now, below its floor
Wrong	javac	fail	-	
Wrong	ecj	fail	-	
Gone	javac-g	fail	0	
Gone	javac	fail	-	
Gone	ecj	fail	-	
Failed	javac-g	fail	0	
Failed	javac	fail	-	
Stale	javac-g	fail	0	no such program
Crash	javac-g	fail	0	a crash fails the run whatever the table says
Crash	javac	fail	-	
Crash	ecj	fail	-	
TEXT

failures=0
check() {
    if ! grep -qxF -- "$2" "$1"; then
        echo "selftest: missing from $(basename "$1"): $2"
        failures=$((failures + 1))
    fi
}

"$here/run.sh" --driver "$work/driver.sh" --work "$work/run" --corpus "$work/corpus" --table "$work/status.txt" \
    >"$work/output" 2>&1
status=$?
cat "$work/output"
[ $status = 1 ] || { echo "selftest: the run ended with $status, not 1"; failures=$((failures + 1)); }
[ "$(grep -c FAILED "$work/output")" = 8 ] || { echo "selftest: not eight failures"; failures=$((failures + 1)); }
check "$work/output" 'roundtrip: FAILED Good/ecj: listed as fail, now passes: mark it pass in status.txt'
check "$work/output" 'roundtrip: FAILED Wrong/javac-g: listed as pass, fails: output differs from line 1: "bad" instead of "wrong"'
check "$work/output" 'roundtrip: FAILED Wrong/javac-g: 0 lines on their line number, below the floor of 1'
check "$work/output" 'roundtrip: FAILED Failed/ecj: no line in status.txt (run.sh --update adds it)'
check "$work/output" 'roundtrip: FAILED Stale/javac-g: in status.txt but not in the corpus'
for compiler in javac-g javac ecj; do
    check "$work/output" "roundtrip: FAILED Crash/$compiler: the driver ended with status 139 on Crash.class"
done
grep -q '^roundtrip: javac-g 1/5 pass, javac 1/5 pass, ecj 1/5 pass, lines on their line number (javac-g) 1 of 2 numbered, ' \
    "$work/output" || { echo "selftest: wrong summary"; failures=$((failures + 1)); }

# Refreshing the lines of two programs keeps the others as they were.
"$here/run.sh" --driver "$work/driver.sh" --work "$work/run" --corpus "$work/corpus" --table "$work/status.txt" \
    --update Gone Failed >"$work/output" 2>&1 || { echo "selftest: --update failed"; failures=$((failures + 1)); }
cat "$work/output"
check "$work/status.txt" $'Failed\tecj\tfail\t-\ta method of Failed.class failed (// ERROR //)'
check "$work/status.txt" $'Failed\tjavac-g\tfail\t0\ta method of Failed.class failed (// ERROR //)'
check "$work/status.txt" $'Gone\tjavac\tfail\t-\tno text for Gone.class'
check "$work/status.txt" $'Good\tecj\tfail\t-\tlisted as failing, passes now'
check "$work/status.txt" $'Stale\tjavac-g\tfail\t0\tno such program'

[ $failures = 0 ] || { echo "selftest: $failures failures"; exit 1; }
echo "selftest: the runner passed its own test"
