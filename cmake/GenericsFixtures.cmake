# The generic-target table's fixture (tests/fixtures/generics) and the
# generic programs and typed locals of the round-trip corpus, compiled at build time by javac
# --release 8 with and without -g (g/, nog/) and ecj -8 (ecj/).
zq_fixture_set(generics JAVAC_G JAVAC_NOG ECJ 8 FOR test_driver)
zq_fixture_set(genericprograms PROGRAMS GenericLocals GenericVarargs ForEachElements WiderArrays JAVAC_G JAVAC_NOG ECJ 8 FOR test_driver)
