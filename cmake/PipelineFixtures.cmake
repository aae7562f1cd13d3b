# The programs of tests/roundtrip/programs (one folder per program, default
# package), compiled at build time into <build>/fixtures/pipeline/{g,nog,ecj}:
# javac --release 8 with and without -g, and ecj -1.6 when it is installed.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_ECJ ecj)
file(GLOB_RECURSE ZQ_PIPELINE_FIXTURE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/roundtrip/programs/*.java)
set(ZQ_PIPELINE_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/pipeline)
set(ZQ_PIPELINE_ECJ_COMMAND "")
if(ZQ_ECJ)
  set(ZQ_PIPELINE_ECJ_COMMAND COMMAND ${ZQ_ECJ} -1.6 -proc:none -nowarn -d ${ZQ_PIPELINE_FIXTURE_DIR}/ecj
      ${ZQ_PIPELINE_FIXTURE_SOURCES})
endif()
add_custom_command(
  OUTPUT ${ZQ_PIPELINE_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_PIPELINE_FIXTURE_DIR}/g ${ZQ_PIPELINE_FIXTURE_DIR}/nog ${ZQ_PIPELINE_FIXTURE_DIR}/ecj
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_PIPELINE_FIXTURE_DIR}/g ${ZQ_PIPELINE_FIXTURE_DIR}/nog ${ZQ_PIPELINE_FIXTURE_DIR}/ecj
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_PIPELINE_FIXTURE_DIR}/g ${ZQ_PIPELINE_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_PIPELINE_FIXTURE_DIR}/nog ${ZQ_PIPELINE_FIXTURE_SOURCES}
  ${ZQ_PIPELINE_ECJ_COMMAND}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_PIPELINE_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_PIPELINE_FIXTURE_SOURCES}
  COMMENT "Compiling the pipeline fixture programs"
  VERBATIM)
add_custom_target(pipeline_fixtures ALL DEPENDS ${ZQ_PIPELINE_FIXTURE_DIR}/stamp)
if(TARGET test_driver)
  add_dependencies(test_driver pipeline_fixtures)
  target_link_libraries(test_driver PRIVATE zq_support_classfile zq_support_util)
  target_compile_definitions(test_driver PRIVATE ZQ_JAVAC="${ZQ_JAVAC}")
  if(ZQ_ECJ)
    target_compile_definitions(test_driver PRIVATE ZQ_HAVE_ECJ=1)
  endif()
  foreach(driver zqdecompile)
    if(TARGET ${driver})
      add_dependencies(test_driver ${driver})
    endif()
  endforeach()
endif()
