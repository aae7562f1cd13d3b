# Fixture sets: Java sources and jasmin assembly under tests/fixtures, made
# into class files at build time so that no class file is committed.
#
#   zq_fixture_set(<name> [SOURCES <folder>] [PROGRAMS <program>...] [JAVAC_G]
#                  [JAVAC_NOG [NOG_FLAGS <flag>]] [ECJ <level>...] [JASMIN]
#                  [FOR <target>...])
#
# compiles every .java file below <folder> (tests/fixtures/<name> when not
# given; with PROGRAMS, the folders tests/roundtrip/programs/<program>) and
# assembles every .j file there into <build>/fixtures/<name>/:
#   g/           javac --release 8 -g         (JAVAC_G)
#   nog/         javac --release 8            (JAVAC_NOG; NOG_FLAGS -g:none
#                                              drops the line numbers too)
#   ecj/         ecj -<level> -proc:none      (one ECJ level)
#   ecj<level>/  the same, for several levels (ECJ 8 1.5 gives ecj8/, ecj1.5/)
#   jasmin/      jasmin                       (JASMIN)
# Sources are read as UTF-8.
# The set's target is <name>_fixtures; each FOR target depends on it. Its
# output folder is returned in ZQ_FIXTURES_<name> (upper case name).
find_program(ZQ_JAVAC javac REQUIRED)

function(zq_fixture_set name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "JAVAC_G;JAVAC_NOG;JASMIN" "SOURCES;NOG_FLAGS" "ECJ;FOR;PROGRAMS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zq_fixture_set(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${PROJECT_SOURCE_DIR}/tests/fixtures/${name})
  endif()
  set(out ${PROJECT_BINARY_DIR}/fixtures/${name})
  set(roots ${arg_SOURCES})
  if(arg_PROGRAMS)
    set(roots "")
    foreach(program ${arg_PROGRAMS})
      list(APPEND roots ${PROJECT_SOURCE_DIR}/tests/roundtrip/programs/${program})
    endforeach()
  endif()
  set(java "")
  set(assembly "")
  foreach(root ${roots})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.java)
    list(APPEND java ${found})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.j)
    list(APPEND assembly ${found})
  endforeach()

  # One command per output folder; each folder is emptied first so that a
  # removed source leaves no stale class behind.
  set(folders "")
  set(commands "")
  if(arg_JAVAC_G)
    list(APPEND folders ${out}/g)
    list(APPEND commands COMMAND ${ZQ_JAVAC} -nowarn -encoding UTF-8 --release 8 -g -d ${out}/g ${java})
  endif()
  if(arg_JAVAC_NOG)
    list(APPEND folders ${out}/nog)
    list(APPEND commands COMMAND ${ZQ_JAVAC} -nowarn -encoding UTF-8 --release 8 ${arg_NOG_FLAGS} -d ${out}/nog ${java})
  endif()
  if(arg_ECJ)
    find_program(ZQ_ECJ ecj REQUIRED)
    list(LENGTH arg_ECJ levels)
    foreach(level ${arg_ECJ})
      set(folder ${out}/ecj${level})
      if(levels EQUAL 1)
        set(folder ${out}/ecj)
      endif()
      list(APPEND folders ${folder})
      list(APPEND commands COMMAND ${ZQ_ECJ} -${level} -proc:none -nowarn -encoding UTF-8 -d ${folder} ${java})
    endforeach()
  endif()
  if(arg_JASMIN)
    find_program(ZQ_JASMIN jasmin REQUIRED)
    list(APPEND folders ${out}/jasmin)
    list(APPEND commands COMMAND ${ZQ_JASMIN} -d ${out}/jasmin ${assembly})
  endif()
  if(NOT folders)
    message(FATAL_ERROR "zq_fixture_set(${name}): no compiler named")
  endif()

  add_custom_command(
    OUTPUT ${out}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folders}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folders}
    ${commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/stamp
    DEPENDS ${java} ${assembly}
    COMMENT "Compiling the ${name} fixtures"
    VERBATIM)
  add_custom_target(${name}_fixtures ALL DEPENDS ${out}/stamp)
  foreach(target ${arg_FOR})
    if(TARGET ${target})
      add_dependencies(${target} ${name}_fixtures)
    endif()
  endforeach()
  string(TOUPPER ${name} upper)
  set(ZQ_FIXTURES_${upper} ${out} PARENT_SCOPE)
endfunction()
