# Java and jasmin fixtures of the instruction builder, made at build time into
# <build>/fixtures/builder/{g,nog,jasmin}: javac --release 8 with and without
# debug information, and jasmin for the bytecode javac no longer emits.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_JASMIN jasmin REQUIRED)
file(GLOB ZQ_BUILDER_JAVA_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/builder/*.java)
file(GLOB ZQ_BUILDER_JASMIN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/builder/*.j)
set(ZQ_BUILDER_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/builder)
add_custom_command(
  OUTPUT ${ZQ_BUILDER_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_BUILDER_FIXTURE_DIR}/g ${ZQ_BUILDER_FIXTURE_DIR}/nog
          ${ZQ_BUILDER_FIXTURE_DIR}/jasmin
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_BUILDER_FIXTURE_DIR}/g ${ZQ_BUILDER_FIXTURE_DIR}/nog
          ${ZQ_BUILDER_FIXTURE_DIR}/jasmin
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_BUILDER_FIXTURE_DIR}/g ${ZQ_BUILDER_JAVA_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_BUILDER_FIXTURE_DIR}/nog ${ZQ_BUILDER_JAVA_SOURCES}
  COMMAND ${ZQ_JASMIN} -d ${ZQ_BUILDER_FIXTURE_DIR}/jasmin ${ZQ_BUILDER_JASMIN_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_BUILDER_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_BUILDER_JAVA_SOURCES} ${ZQ_BUILDER_JASMIN_SOURCES}
  COMMENT "Compiling the instruction builder fixtures"
  VERBATIM)
add_custom_target(builder_fixtures ALL DEPENDS ${ZQ_BUILDER_FIXTURE_DIR}/stamp)

# The builder's tests read class files through the reader and cache the
# method signatures as the class analysis does before building.
if(TARGET test_instruction)
  add_dependencies(test_instruction builder_fixtures)
  target_link_libraries(test_instruction PRIVATE zq_deserializer zq_analysis)
endif()
