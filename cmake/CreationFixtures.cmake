# The creation, increment, assignment, anonymous-initialiser, capture and assert-false programs of the round-trip corpus,
# compiled at build time into <build>/fixtures/creation/{g,nog,ecj}: javac
# --release 8 with and without -g, and ecj -1.8, whose patterns differ.
zq_fixture_set(creation PROGRAMS Creation Increments Assignments AnonymousInitializers CapturedVariables AssertFalse JAVAC_G JAVAC_NOG ECJ 1.8 FOR test_driver)
