# The round-trip programs of the local-variable analysis, compiled at build
# time into <build>/fixtures/locals/{g,nog,ecj}: javac --release 8 with and
# without debug information, and ecj, whose code differs from javac's.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_ECJ ecj REQUIRED)
set(ZQ_LOCALS_PROGRAMS IntLocals RefLocals Params CatchSync Casts)
set(ZQ_LOCALS_FIXTURE_SOURCES "")
foreach(program ${ZQ_LOCALS_PROGRAMS})
  list(APPEND ZQ_LOCALS_FIXTURE_SOURCES ${PROJECT_SOURCE_DIR}/tests/roundtrip/programs/${program}/${program}.java)
endforeach()
set(ZQ_LOCALS_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/locals)
add_custom_command(
  OUTPUT ${ZQ_LOCALS_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_LOCALS_FIXTURE_DIR}/g ${ZQ_LOCALS_FIXTURE_DIR}/nog ${ZQ_LOCALS_FIXTURE_DIR}/ecj
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_LOCALS_FIXTURE_DIR}/g ${ZQ_LOCALS_FIXTURE_DIR}/nog
          ${ZQ_LOCALS_FIXTURE_DIR}/ecj
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_LOCALS_FIXTURE_DIR}/g ${ZQ_LOCALS_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_LOCALS_FIXTURE_DIR}/nog ${ZQ_LOCALS_FIXTURE_SOURCES}
  COMMAND ${ZQ_ECJ} -1.8 -proc:none -nowarn -d ${ZQ_LOCALS_FIXTURE_DIR}/ecj ${ZQ_LOCALS_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_LOCALS_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_LOCALS_FIXTURE_SOURCES}
  COMMENT "Compiling the local-variable fixtures"
  VERBATIM)
add_custom_target(locals_fixtures ALL DEPENDS ${ZQ_LOCALS_FIXTURE_DIR}/stamp)

if(TARGET test_analysis)
  add_dependencies(test_analysis locals_fixtures)
endif()
