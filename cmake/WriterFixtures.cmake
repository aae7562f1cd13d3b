# Java fixtures of the writer's tests, compiled at build time with javac
# --release 8, with (-g) and without debug information, into
# <build>/fixtures/writer/{g,nog}.
zq_fixture_set(writer JAVAC_G JAVAC_NOG FOR test_writer)
# The fixture tests read class files, which the writer itself never does.
if(TARGET test_writer)
  target_link_libraries(test_writer PRIVATE zq_deserializer zq_loader)
endif()
# The end-to-end tests run the native test driver over the fixtures.
foreach(driver zqdecompile zqdecompile_windows)
  if(TARGET test_writer AND TARGET ${driver})
    add_dependencies(test_writer ${driver})
  endif()
endforeach()

# The same texts through a real JVM and the Varnolt stand-in, for each
# flavour (the libraries of E2E.cmake: without sanitizers).
if(DEFINED ZQ_E2E_DIR AND DEFINED ZQ_E2E_LIBRARIES AND Java_JAVA_EXECUTABLE)
  set(ZQ_WRITER_E2E_DIR ${PROJECT_BINARY_DIR}/e2e-writer)
  add_custom_command(
    OUTPUT ${ZQ_WRITER_E2E_DIR}/WriterE2E.class
    COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_WRITER_E2E_DIR} ${PROJECT_SOURCE_DIR}/tests/e2e/writer/WriterE2E.java
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/e2e/writer/WriterE2E.java
    COMMENT "Compiling the writer's JVM end-to-end harness"
    VERBATIM)
  add_custom_target(zq_writer_e2e_java ALL DEPENDS ${ZQ_WRITER_E2E_DIR}/WriterE2E.class writer_fixtures)
  foreach(flavour windows mac)
    add_test(NAME e2e_writer_${flavour}
      COMMAND ${Java_JAVA_EXECUTABLE} -Xshare:auto -Djava.library.path=${ZQ_E2E_LIBRARIES}/${flavour}
              -Dzq.host.lineNumbers=false -Dzq.host.metadata=false
              -cp ${ZQ_WRITER_E2E_DIR}:${ZQ_E2E_DIR}/varnolt:${ZQ_E2E_DIR}/host-full
              WriterE2E ${flavour} ${ZQ_FIXTURES_WRITER}/g ${PROJECT_SOURCE_DIR}/tests/fixtures/writer/expected)
    set_tests_properties(e2e_writer_${flavour} PROPERTIES TIMEOUT 120 LABELS e2e)
  endforeach()
endif()
