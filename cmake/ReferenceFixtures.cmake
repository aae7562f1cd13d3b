# Java fixtures of the reference collection, compiled at build time with javac
# --release 8, with debug information (-g) and without, into
# <build>/fixtures/references/{g,nog}.
zq_fixture_set(references JAVAC_G JAVAC_NOG FOR test_analysis)

if(TARGET test_analysis)
  # The reference tests read their fixtures with the class-file reader.
  target_link_libraries(test_analysis PRIVATE zq_deserializer)
  target_compile_definitions(test_analysis PRIVATE ZQ_JAVAC="${ZQ_JAVAC}")
endif()
