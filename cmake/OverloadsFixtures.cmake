# The overload-cast table's fixture (tests/fixtures/overloads) and the
# boolean conditional program of the round-trip corpus, compiled at build
# time by javac --release 8 -g (g/) and ecj -8 (ecj/).
zq_fixture_set(overloads JAVAC_G ECJ 8 FOR test_driver)
zq_fixture_set(booleans PROGRAMS BoolTernaries JAVAC_G ECJ 8 FOR test_driver)
