# Fixtures of the class-literal, concatenation and temporary passes: jasmin
# assembly of both cached class-literal layouts (jasmin/), and Java sources
# compiled by ecj -1.4 (ecj/), whose concatenations use StringBuffer.
zq_fixture_set(literals JASMIN ECJ 1.4 FOR test_analysis test_driver)
