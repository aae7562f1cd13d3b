# Java fixtures of the class-header tests, compiled at build time by javac
# --release 8 and by ecj -8 into <build>/fixtures/headers/{javac,ecj}.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_ECJ ecj REQUIRED)
file(GLOB_RECURSE ZQ_HEADER_FIXTURE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/headers/*.java)
set(ZQ_HEADER_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/headers)
add_custom_command(
  OUTPUT ${ZQ_HEADER_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_HEADER_FIXTURE_DIR}/javac ${ZQ_HEADER_FIXTURE_DIR}/ecj
  COMMAND ${ZQ_JAVAC} -nowarn -proc:none -encoding UTF-8 --release 8 -d ${ZQ_HEADER_FIXTURE_DIR}/javac ${ZQ_HEADER_FIXTURE_SOURCES}
  COMMAND ${ZQ_ECJ} -8 -proc:none -nowarn -encoding UTF-8 -d ${ZQ_HEADER_FIXTURE_DIR}/ecj ${ZQ_HEADER_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_HEADER_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_HEADER_FIXTURE_SOURCES}
  COMMENT "Compiling the class-header fixtures"
  VERBATIM)
add_custom_target(header_fixtures ALL DEPENDS ${ZQ_HEADER_FIXTURE_DIR}/stamp)
if(TARGET test_writer)
  add_dependencies(test_writer header_fixtures)
endif()
