# Java fixtures of the expression and statement writers, compiled at build
# time with javac --release 8 -g into <build>/fixtures/bodies/g.
zq_fixture_set(bodies JAVAC_G FOR test_writer)

if(TARGET test_writer)
  # The fixture tests read class files.
  target_link_libraries(test_writer PRIVATE zq_deserializer zq_support_classfile)
endif()
