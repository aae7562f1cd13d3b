# Java fixtures of the class-file reader, compiled at build time with javac
# --release 8, once with debug information (-g) and once without, into
# <build>/fixtures/classfile/{g,nog}. The reader's tests and the fuzzer's
# seed corpus read them from there.
find_program(ZQ_JAVAC javac REQUIRED)
file(GLOB_RECURSE ZQ_CLASSFILE_FIXTURE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/fixtures/classfile/*.java)
set(ZQ_CLASSFILE_FIXTURE_DIR ${PROJECT_BINARY_DIR}/fixtures/classfile)
add_custom_command(
  OUTPUT ${ZQ_CLASSFILE_FIXTURE_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_CLASSFILE_FIXTURE_DIR}/g ${ZQ_CLASSFILE_FIXTURE_DIR}/nog
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZQ_CLASSFILE_FIXTURE_DIR}/g ${ZQ_CLASSFILE_FIXTURE_DIR}/nog
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -g -d ${ZQ_CLASSFILE_FIXTURE_DIR}/g ${ZQ_CLASSFILE_FIXTURE_SOURCES}
  COMMAND ${ZQ_JAVAC} -nowarn --release 8 -d ${ZQ_CLASSFILE_FIXTURE_DIR}/nog ${ZQ_CLASSFILE_FIXTURE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_CLASSFILE_FIXTURE_DIR}/stamp
  DEPENDS ${ZQ_CLASSFILE_FIXTURE_SOURCES}
  COMMENT "Compiling the class-file fixtures"
  VERBATIM)
add_custom_target(classfile_fixtures ALL DEPENDS ${ZQ_CLASSFILE_FIXTURE_DIR}/stamp)

if(TARGET zq_support_classfile)
  target_compile_definitions(zq_support_classfile PRIVATE ZQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
foreach(t test_classfile test_deserializer)
  if(TARGET ${t})
    add_dependencies(${t} classfile_fixtures)
  endif()
endforeach()
