#!/usr/bin/env bash
# Test of the round-trip runner itself, on a corpus of its own and a stand-in
# driver that prints prepared texts: a faithful text passes, a text that
# prints something else fails as wrong meaning, a null result and a
# "// ERROR //" method fail as listings however the program runs, the
# table's lines only move toward better (pass stays pass, a failure's kind
# does not get worse, no listing methods are gained, an improvement must be
# recorded), the alignment floors hold, missing and stale table lines are
# reported, a driver that dies fails the run whatever the table says, and
# --update refreshes the lines of the programs it ran.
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

# The driver's texts: Good with two pairs of numbered lines, one aligned
# ("/* 2 */" then "/* 3 */" on the next line) and one not ("/* 9 */" two
# lines below "/* 3 */"), Wrong printing something else, Failed faithful but
# with a failed method, Gone none at all; on Crash the driver dies.
cat >"$work/texts/Good.java" <<'TEXT'
/*   */ public class Good {
/* 2 */     public static void main(String[] args) {
/* 3 */         System.out.println("good");
/*   */     }
/* 9 */     static void f() {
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
# program	compiler	status	kind	listings	floor	reason
*alignment	javac-g	600	-	-	-	the corpus's share is 500: below
Good	javac-g	pass	-	0	1	
Good	javac	pass	-	0	-	
Good	ecj	fail	no-compile	0	-	listed as failing, passes now
Wrong	javac-g	pass	-	0	1	listed as passing, fails now, below its floor
Wrong	javac	fail	listing	0	-	a listing that turns into wrong meaning
Wrong	ecj	fail	wrong-meaning	0	-	
Gone	javac-g	fail	listing	1	0	
Gone	javac	fail	no-compile	1	-	a failure that compiled turns into a listing
Gone	ecj	fail	listing	1	-	
Failed	javac-g	fail	listing	0	0	gains a listing method
Failed	javac	fail	wrong-meaning	1	-	better, not recorded
Stale	javac-g	fail	listing	0	0	no such program
Crash	javac-g	fail	listing	0	0	a crash fails the run whatever the table says
Crash	javac	fail	listing	0	-	
Crash	ecj	fail	listing	0	-	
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
[ "$(grep -c FAILED "$work/output")" = 13 ] || { echo "selftest: not thirteen failures"; failures=$((failures + 1)); }
check "$work/output" 'roundtrip: FAILED Good/ecj: listed as fail, now passes: record it with run.sh --update'
check "$work/output" 'roundtrip: FAILED Wrong/javac-g: listed as pass, fails (wrong-meaning): output differs from line 1: "bad" instead of "wrong"'
check "$work/output" 'roundtrip: FAILED Wrong/javac-g: 0 aligned line pairs, below the floor of 1'
check "$work/output" 'roundtrip: FAILED Wrong/javac: listed as listing, now wrong-meaning: output differs from line 1: "bad" instead of "wrong"'
check "$work/output" 'roundtrip: FAILED Gone/javac: listed as no-compile, now listing: no text for Gone.class'
check "$work/output" 'roundtrip: FAILED Failed/javac-g: 1 listing methods or missing texts, more than the 0 listed'
check "$work/output" 'roundtrip: FAILED Failed/javac: listed as wrong-meaning, now better (listing): record it with run.sh --update'
check "$work/output" 'roundtrip: FAILED Failed/ecj: no line in status.txt (run.sh --update adds it)'
check "$work/output" 'roundtrip: FAILED Stale/javac-g: in status.txt but not in the corpus'
check "$work/output" 'roundtrip: FAILED *alignment: aligned share 500, below the floor of 600 (tenths of a percent)'
for compiler in javac-g javac ecj; do
    check "$work/output" "roundtrip: FAILED Crash/$compiler: the driver ended with status 139 on Crash.class"
    check "$work/output" "roundtrip: wrong meaning: Wrong/$compiler: output differs from line 1: \"bad\" instead of \"wrong\""
done
grep -q '^roundtrip: javac-g 1/5 pass, javac 1/5 pass, ecj 1/5 pass, wrong meaning 3, aligned line pairs (javac-g) 1 of 2 (50.0%), on their line number 2 of 3 numbered, ' \
    "$work/output" || { echo "selftest: wrong summary"; failures=$((failures + 1)); }

# Refreshing the lines of two programs keeps the others as they were.
"$here/run.sh" --driver "$work/driver.sh" --work "$work/run" --corpus "$work/corpus" --table "$work/status.txt" \
    --update Gone Failed >"$work/output" 2>&1 || { echo "selftest: --update failed"; failures=$((failures + 1)); }
cat "$work/output"
check "$work/status.txt" $'Failed\tecj\tfail\tlisting\t1\t-\ta method of Failed.class failed (// ERROR //)'
check "$work/status.txt" $'Failed\tjavac-g\tfail\tlisting\t1\t0\ta method of Failed.class failed (// ERROR //)'
check "$work/status.txt" $'Gone\tjavac\tfail\tlisting\t1\t-\tno text for Gone.class'
check "$work/status.txt" $'Good\tecj\tfail\tno-compile\t0\t-\tlisted as failing, passes now'
check "$work/status.txt" $'Stale\tjavac-g\tfail\tlisting\t0\t0\tno such program'
check "$work/status.txt" $'*alignment\tjavac-g\t600\t-\t-\t-\tfloor of the aligned share, tenths of a percent'

[ $failures = 0 ] || { echo "selftest: $failures failures"; exit 1; }
echo "selftest: the runner passed its own test"
