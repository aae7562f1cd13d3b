# Java fixtures of the statement reconstructors, compiled at build time with
# javac --release 8 -g into <build>/fixtures/reconstructors/g and with ecj -8
# into <build>/fixtures/reconstructors/ecj; the writer's tests decompile them
# through the native driver.
zq_fixture_set(reconstructors JAVAC_G ECJ 8 FOR test_writer)
