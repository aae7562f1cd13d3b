#!/usr/bin/env bash
# Test of the real-jar runner itself. First on a jar of its own through the
# real library: a plain class recompiles, classes with invokedynamic (in
# themselves or in an inner class) are left out, a class naming a package
# that nothing provides is "skip" with that package, a sample runs only the
# classes it lists and keeps a floor of its own, and --update writes the
# table. Then on hand-made records (the runner's --replay): the table's
# lines only move with --update, missing and stale lines fail the run, the
# line alignment keeps its floor, and --update rewrites what ran.
#
#   selftest.sh WORK-DIR LIBRARY-DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=${1:?usage: selftest.sh WORK-DIR LIBRARY-DIR}
library=${2:?usage: selftest.sh WORK-DIR LIBRARY-DIR}
rm -rf "$work"
mkdir -p "$work/src/p" "$work/src/q" "$work/classes"
work=$(cd "$work" && pwd)

failures=0
fail() {
    echo "selftest: $1"
    failures=$((failures + 1))
}
check() {
    grep -qxF -- "$2" "$1" || fail "missing from $(basename "$1"): $2"
}
absent() {
    ! grep -qF -- "$2" "$1" || fail "in $(basename "$1") but should not be: $2"
}

# The jar: Good recompiles; Lambda and Outer (through its inner class) use
# invokedynamic; Needs names q.Missing, which the jar leaves out.
cat >"$work/src/p/Good.java" <<'JAVA'
package p;

public class Good {
    public int twice(int x) {
        int y = x * 2;
        return y;
    }
}
JAVA
cat >"$work/src/p/Lambda.java" <<'JAVA'
package p;

public class Lambda {
    Runnable r = () -> System.out.println("run");
}
JAVA
cat >"$work/src/p/Outer.java" <<'JAVA'
package p;

public class Outer {
    static class Inner {
        java.util.function.Supplier<String> s = String::new;
    }
}
JAVA
cat >"$work/src/p/Needs.java" <<'JAVA'
package p;

public class Needs {
    q.Missing missing;
}
JAVA
printf 'package q;\n\npublic class Missing {\n}\n' >"$work/src/q/Missing.java"
javac -nowarn --release 8 -d "$work/classes" "$work"/src/p/*.java "$work"/src/q/*.java || exit 2
(cd "$work/classes" && jar cf "$work/tiny.jar" p) || exit 2

run() {
    "$here/run.sh" --library "$library" --work "$work/run" --table "$work/status.txt" --jar "$work/tiny.jar" "$@" \
        >"$work/output" 2>&1
    local status=$?
    cat "$work/output"
    return $status
}

run --update || fail "the first --update failed"
check "$work/status.txt" $'p.Good\tpass\t'
check "$work/status.txt" $'p.Needs\tskip\tneeds package q'
absent "$work/status.txt" 'p.Lambda'
absent "$work/status.txt" 'p.Outer'
grep -q $'^@alignment\tall\t' "$work/status.txt" || fail "no floor of the line alignment for all"

run || fail "a run that agrees with its table failed"
check "$work/output" 'realjar: tiny.jar: 1 classes, 1 recompiled (100.0%), 0 compile with a listing, 0 null results, 0 listing methods in 0 classes, 1 skipped'
grep -q '^realjar: line alignment (all): 100.00% ' "$work/output" || fail "Good's lines are not all aligned"
[ -f "$work/run/texts/tiny.jar/p/Good.java" ] || fail "no text of Good kept"

# A sample of one class runs that class only, and wants a floor of its own.
echo p.Good >"$work/sample.txt"
run --sample "$work/sample.txt" && fail "a sample without its floor passed"
check "$work/output" 'realjar: FAILED no line alignment floor for sample in status.txt (run.sh --update adds it)'
check "$work/output" 'realjar: tiny.jar: 1 classes, 1 recompiled (100.0%), 0 compile with a listing, 0 null results, 0 listing methods in 0 classes, 0 skipped'
run --sample "$work/sample.txt" --update || fail "--update of the sample failed"
run --sample "$work/sample.txt" || fail "the sample with its floor failed"
check "$work/status.txt" $'p.Needs\tskip\tneeds package q'

# Hand-made records against a hand-made table.
cat >"$work/records.tsv" <<'TEXT'
# jar	class	status	text	compiled	listings	key	line	aligned	pairs	reason
x.jar	a.Keep	pass	yes	yes	-	-	0	2	2	
x.jar	a.Broke	fail	yes	no	-	compiler.err.expected	3	1	2	compiler.err.expected at line 3: ';' expected
x.jar	a.Fixed	pass	yes	yes	-	-	0	0	0	
x.jar	a.New	fail	no	no	-	-	0	0	0	no text
x.jar	a.Listing	fail	yes	yes	run	-	0	0	0	// ERROR // in run
x.jar	a.NotRun	-	no	no	-	-	0	0	0	
TEXT
cat >"$work/replay.txt" <<'TEXT'
# class	status	reason
@alignment	all	80.00%
a.Keep	pass	
a.Broke	pass	
a.Fixed	fail	listed as failing, passes now
a.Listing	fail	// ERROR // in run
a.NotRun	pass	not run: not checked
a.Gone	fail	no such class
TEXT
replay() {
    java -cp "$work/run/tool" RealJar --work "$work/replay" --table "$work/replay.txt" --replay "$work/records.tsv" "$@" \
        >"$work/output" 2>&1
    local status=$?
    cat "$work/output"
    return $status
}
replay && fail "the replay passed"
[ "$(grep -c FAILED "$work/output")" = 5 ] || fail "not five failures"
check "$work/output" "realjar: FAILED a.Broke: listed as pass, now fails: compiler.err.expected at line 3: ';' expected"
check "$work/output" 'realjar: FAILED a.Fixed: listed as fail, now passes: mark it pass (run.sh --update)'
check "$work/output" 'realjar: FAILED a.New: no line in status.txt (run.sh --update adds it)'
check "$work/output" 'realjar: FAILED a.Gone: in status.txt but no longer among the jars'"'"' classes'
check "$work/output" 'realjar: FAILED line alignment (all) 75.00% is below the floor of 80.00%'
check "$work/output" 'realjar: x.jar: 5 classes, 2 recompiled (40.0%), 1 compile with a listing, 1 null results, 1 listing methods in 1 classes, 0 skipped'
grep -q '^realjar: total (all): 5 classes, .*; commonest javac errors: compiler.err.expected 1$' "$work/output" \
    || fail "wrong totals line"

replay --update || fail "the replay's --update failed"
check "$work/output" "realjar: a.Broke moves from pass to fail: compiler.err.expected at line 3: ';' expected"
check "$work/replay.txt" $'@alignment\tall\t75.00%'
check "$work/replay.txt" $'a.Broke\tfail\tcompiler.err.expected at line 3: \';\' expected'
check "$work/replay.txt" $'a.Fixed\tpass\t'
check "$work/replay.txt" $'a.New\tfail\tno text'
check "$work/replay.txt" $'a.NotRun\tpass\tnot run: not checked'
absent "$work/replay.txt" 'a.Gone'
replay || fail "the replay after --update failed"

[ $failures = 0 ] || { echo "selftest: $failures failures"; exit 1; }
echo "selftest: the runner passed its own test"
