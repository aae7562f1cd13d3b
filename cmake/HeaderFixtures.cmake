# Java fixtures of the class-header tests, compiled by javac --release 8
# (nog/) and by ecj -8 (ecj/).
zq_fixture_set(headers JAVAC_NOG ECJ 8 FOR test_writer)
