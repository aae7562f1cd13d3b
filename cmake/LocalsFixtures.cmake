# The round-trip programs of the local-variable analysis, compiled with javac
# with and without debug information and with ecj, whose code differs.
zq_fixture_set(locals PROGRAMS IntLocals RefLocals Params CatchSync Casts CharConstants BoolArrays BoolOperators WiderLocals CharLocalCalls JAVAC_G JAVAC_NOG ECJ 1.8
               FOR test_analysis)
