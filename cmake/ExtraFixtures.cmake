# Fixtures of the Mac flavour's extra routines: nested classes compiled with
# javac (one in a package whose folder name holds a '$'), and the JDK's own
# java/lang/Object class file, which has no super class.
zq_fixture_set(extra JAVAC_G FOR test_extra)

find_program(ZQ_JIMAGE jimage HINTS ${ZQ_JDK_HOME}/bin REQUIRED)
set(ZQ_JDK_OBJECT_DIR ${PROJECT_BINARY_DIR}/fixtures/jdk-object)
add_custom_command(
  OUTPUT ${ZQ_JDK_OBJECT_DIR}/java.base/java/lang/Object.class
  COMMAND ${ZQ_JIMAGE} extract --include "regex:.*java/lang/Object\\.class" --dir ${ZQ_JDK_OBJECT_DIR}
          ${ZQ_JDK_HOME}/lib/modules
  COMMENT "Extracting java/lang/Object.class from the JDK"
  VERBATIM)
add_custom_target(jdk_object_fixture DEPENDS ${ZQ_JDK_OBJECT_DIR}/java.base/java/lang/Object.class)
if(TARGET test_extra)
  add_dependencies(test_extra jdk_object_fixture)
endif()

# The Mac library carries the extra routines and the Windows library does
# not; both export only the three JNI functions. Checked on the Release
# libraries that the end-to-end tests load.
if(DEFINED ZQ_E2E_LIBRARIES)
  add_test(NAME deliverable_symbols
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/tools/symbols.sh ${ZQ_E2E_LIBRARIES})
  set_tests_properties(deliverable_symbols PROPERTIES TIMEOUT 60 LABELS e2e)
endif()
