# The real-jar runner: the classes of ten Debian jars are decompiled by the
# Mac flavour's JNI library in one JVM and each text is recompiled alone
# against its jar; the results are checked against tests/realjar/status.txt.
# The JVM needs a library without sanitizers: the one the end-to-end tests
# load (the Release build inside a sanitizer tree, E2E.cmake). Texts,
# javac's messages and the summary go to <build>/realjar.
if(NOT DEFINED ZQ_E2E_LIBRARIES)
  set(ZQ_E2E_LIBRARIES ${PROJECT_BINARY_DIR})
endif()
add_test(NAME realjar
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/realjar/run.sh
          --library ${ZQ_E2E_LIBRARIES}/mac --work ${PROJECT_BINARY_DIR}/realjar)
set_tests_properties(realjar PROPERTIES TIMEOUT 900 LABELS realjar PROCESSORS 4 ENVIRONMENT LC_ALL=C.UTF-8)
# The runner's own test, on a jar of its own and hand-made records.
add_test(NAME realjar_runner
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/realjar/selftest.sh
          ${PROJECT_BINARY_DIR}/realjar-selftest ${ZQ_E2E_LIBRARIES}/mac)
set_tests_properties(realjar_runner PROPERTIES TIMEOUT 300 LABELS realjar ENVIRONMENT LC_ALL=C.UTF-8)
