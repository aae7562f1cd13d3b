# Java fixtures of the accessor, outer-reference and field-value passes,
# compiled at build time into <build>/fixtures/accessors/{g,nog,ecj,ecj14}:
# javac --release 8 with and without debug information, and ecj, whose
# accessors and constructors take other shapes; Acc.java also by ecj -1.4,
# whose class files mark synthetic members only by an attribute.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_ECJ ecj REQUIRED)
file(GLOB ZQ_ACCESSOR_FIXTURE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/accessors/*.java)
set(ZQ_ACCESSOR_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/accessors)
add_custom_command(
  OUTPUT ${ZQ_ACCESSOR_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_ACCESSOR_FIXTURE_DIR}/g ${ZQ_ACCESSOR_FIXTURE_DIR}/nog
          ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj14
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_ACCESSOR_FIXTURE_DIR}/g ${ZQ_ACCESSOR_FIXTURE_DIR}/nog
          ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj14
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_ACCESSOR_FIXTURE_DIR}/g ${ZQ_ACCESSOR_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g:none -d ${ZQ_ACCESSOR_FIXTURE_DIR}/nog ${ZQ_ACCESSOR_FIXTURE_SOURCES}
  COMMAND ${ZQ_ECJ} -8 -proc:none -nowarn -d ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj ${ZQ_ACCESSOR_FIXTURE_SOURCES}
  COMMAND ${ZQ_ECJ} -1.4 -proc:none -nowarn -d ${ZQ_ACCESSOR_FIXTURE_DIR}/ecj14
          ${PROJECT_SOURCE_DIR}/tests/fixtures/accessors/Acc.java
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_ACCESSOR_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_ACCESSOR_FIXTURE_SOURCES}
  COMMENT "Compiling the accessor fixtures"
  VERBATIM)
add_custom_target(accessor_fixtures ALL DEPENDS ${ZQ_ACCESSOR_FIXTURE_DIR}/stamp)

if(TARGET test_analysis)
  add_dependencies(test_analysis accessor_fixtures)
endif()
