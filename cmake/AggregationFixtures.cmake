# The try statements of the exception-table aggregation, compiled by the three
# compilers whose finally layouts differ: javac (copies before every exit),
# ecj (the normal path's copy after the handler) and ecj -1.4 (subroutines).
zq_fixture_set(aggregation JAVAC_G ECJ 1.8 1.4 FOR test_analysis)
