# Java fixtures of the accessor, outer-reference and field-value passes:
# javac --release 8 with debug information and with none at all (-g:none),
# and ecj, whose accessors and constructors take other shapes.
zq_fixture_set(accessors JAVAC_G JAVAC_NOG NOG_FLAGS -g:none ECJ 8 FOR test_analysis)
