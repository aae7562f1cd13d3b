# Fixtures of the try, finally and synchronized builders, compiled at build
# time: the Java 1.4 programs of the round-trip corpus by ecj -1.4 (finally
# blocks as jsr/ret subroutines) into <build>/fixtures/try_jsr/ecj, and the
# jasmin sources of tests/fixtures/try (javac 1.4's layouts) into
# <build>/fixtures/try_jasmin/jasmin.
zq_fixture_set(try_jsr PROGRAMS TryCatches Finally FinallyLoops NestedFinally Sync ECJ 1.4 FOR test_driver)
zq_fixture_set(try_jasmin SOURCES ${PROJECT_SOURCE_DIR}/tests/fixtures/try JASMIN FOR test_driver)
if(TARGET test_driver)
  find_program(ZQ_JAVA java REQUIRED)
  target_compile_definitions(test_driver PRIVATE ZQ_JAVA="${ZQ_JAVA}")
endif()
