# Java fixtures of the expression and statement writers, compiled at build
# time with javac --release 8 -g into <build>/fixtures/bodies/g.
find_program(ZQ_JAVAC javac REQUIRED)
file(GLOB_RECURSE ZQ_BODIES_FIXTURE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/fixtures/bodies/*.java)
set(ZQ_BODIES_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/bodies)
add_custom_command(
  OUTPUT ${ZQ_BODIES_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_BODIES_FIXTURE_DIR}/g
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_BODIES_FIXTURE_DIR}/g
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_BODIES_FIXTURE_DIR}/g ${ZQ_BODIES_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_BODIES_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_BODIES_FIXTURE_SOURCES}
  COMMENT "Compiling the method-body fixtures"
  VERBATIM)
add_custom_target(bodies_fixtures ALL DEPENDS ${ZQ_BODIES_FIXTURE_DIR}/stamp)

if(TARGET test_writer)
  add_dependencies(test_writer bodies_fixtures)
  # The fixture tests read class files.
  target_link_libraries(test_writer PRIVATE zq_deserializer zq_support_classfile)
endif()
