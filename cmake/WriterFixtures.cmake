# Java fixtures of the writer's tests, compiled at build time with javac
# --release 8, with (-g) and without debug information, into
# <build>/fixtures/writer/{g,nog}.
find_program(ZQ_JAVAC javac REQUIRED)
file(GLOB_RECURSE ZQ_WRITER_FIXTURE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/writer/*.java)
set(ZQ_WRITER_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/writer)
add_custom_command(
  OUTPUT ${ZQ_WRITER_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_WRITER_FIXTURE_DIR}/g ${ZQ_WRITER_FIXTURE_DIR}/nog
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_WRITER_FIXTURE_DIR}/g ${ZQ_WRITER_FIXTURE_DIR}/nog
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_WRITER_FIXTURE_DIR}/g ${ZQ_WRITER_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_WRITER_FIXTURE_DIR}/nog ${ZQ_WRITER_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_WRITER_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_WRITER_FIXTURE_SOURCES}
  COMMENT "Compiling the writer fixtures"
  VERBATIM)
add_custom_target(writer_fixtures ALL DEPENDS ${ZQ_WRITER_FIXTURE_DIR}/stamp)
if(TARGET test_writer)
  add_dependencies(test_writer writer_fixtures)
endif()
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
