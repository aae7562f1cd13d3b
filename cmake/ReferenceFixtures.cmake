# Java fixtures of the reference collection, compiled at build time with javac
# --release 8, with debug information (-g) and without, into
# <build>/fixtures/references/{g,nog}.
find_program(ZQ_JAVAC javac REQUIRED)
file(GLOB_RECURSE ZQ_REFERENCE_FIXTURE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/fixtures/references/*.java)
set(ZQ_REFERENCE_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/references)
add_custom_command(
  OUTPUT ${ZQ_REFERENCE_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_REFERENCE_FIXTURE_DIR}/g ${ZQ_REFERENCE_FIXTURE_DIR}/nog
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_REFERENCE_FIXTURE_DIR}/g ${ZQ_REFERENCE_FIXTURE_DIR}/nog
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_REFERENCE_FIXTURE_DIR}/g ${ZQ_REFERENCE_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_REFERENCE_FIXTURE_DIR}/nog ${ZQ_REFERENCE_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_REFERENCE_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_REFERENCE_FIXTURE_SOURCES}
  COMMENT "Compiling the reference fixtures"
  VERBATIM)
add_custom_target(reference_fixtures ALL DEPENDS ${ZQ_REFERENCE_FIXTURE_DIR}/stamp)

if(TARGET test_analysis)
  add_dependencies(test_analysis reference_fixtures)
  # The reference tests read their fixtures with the class-file reader.
  target_link_libraries(test_analysis PRIVATE zq_deserializer)
  target_compile_definitions(test_analysis PRIVATE ZQ_JAVAC="${ZQ_JAVAC}")
endif()
