# The switch programs of the round-trip corpus, compiled at build time into
# <build>/fixtures/switches/{g,ecj}: javac --release 8 -g and ecj -8.
zq_fixture_set(switches PROGRAMS StringSwitches EnumSwitches JAVAC_G ECJ 8 FOR test_driver)
