# Compares the dependencies that zq_module(... DEPS ...) declares with the
# includes between the folders of src/core, so that the declared graph is the
# real one. Run as a script:
#   cmake -DZQ_SOURCE_DIR=<repo> -DZQ_DECLARED=<file> -P CheckDependencies.cmake
# where <file> holds one line per module: "<name>:<dep> <dep>...".
#
# A file of src/core/<a>/ that includes "core/<b>/..." makes the edge a -> b.
# It fails, naming the file, on an include across an edge that <a> does not
# declare; on a declared edge that no include uses; on a quoted include that
# does not name its folder under core/ (the entry in src/intellij/ is above
# every module and no module may include it); and on a folder of src/core
# that is not a module.
#
# The one exception: a "core/extra/<Class>Extras.inc" included inside a class
# of another module holds that class's Mac-only member declarations (beside
# their definitions in extra); it is part of the class, not a use of extra.

cmake_minimum_required(VERSION 3.25)

if(NOT ZQ_SOURCE_DIR OR NOT ZQ_DECLARED)
  message(FATAL_ERROR "usage: cmake -DZQ_SOURCE_DIR=<repo> -DZQ_DECLARED=<file> -P CheckDependencies.cmake")
endif()

set(core ${ZQ_SOURCE_DIR}/src/core)
set(errors "")
set(modules "")

file(STRINGS ${ZQ_DECLARED} declarations)
foreach(declaration ${declarations})
  string(REGEX MATCH "^([A-Za-z0-9_]+):(.*)$" matched "${declaration}")
  if(NOT matched)
    message(FATAL_ERROR "unreadable declaration: ${declaration}")
  endif()
  set(name ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" deps)
  separate_arguments(deps UNIX_COMMAND "${deps}")
  list(APPEND modules ${name})
  set(declared_${name} ${deps})
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${core} ${core}/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${core}/${folder} AND NOT folder IN_LIST modules)
    list(APPEND errors "src/core/${folder}/ is not a module: add zq_module(${folder} DEPS ...)")
  endif()
endforeach()

foreach(name ${modules})
  set(used "")
  file(GLOB_RECURSE files ${core}/${name}/*.h ${core}/${name}/*.cpp)
  list(SORT files)
  foreach(path ${files})
    file(RELATIVE_PATH shown ${ZQ_SOURCE_DIR} ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX MATCH "\"([^\"]*)\"" ignored "${line}")
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "^core/([A-Za-z0-9_]+)/")
        list(APPEND errors "${shown} includes \"${header}\", which is not a header of src/core/<module>/")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL "extra" AND header MATCHES "^core/extra/[A-Za-z0-9_]+Extras\\.inc$")
        continue()
      endif()
      if(target STREQUAL name)
        continue()
      endif()
      if(NOT target IN_LIST used)
        list(APPEND used ${target})
      endif()
      if(NOT target IN_LIST declared_${name})
        list(APPEND errors "${shown} includes \"${header}\", but ${name} does not declare ${target}")
      endif()
    endforeach()
  endforeach()
  foreach(dep ${declared_${name}})
    if(NOT dep IN_LIST used)
      list(APPEND errors "${name} declares ${dep}, but no file of src/core/${name}/ includes it")
    endif()
  endforeach()
  list(SORT used)
  string(REPLACE ";" " " shownUsed "${used}")
  message(STATUS "${name} -> ${shownUsed}")
endforeach()

if(errors)
  list(LENGTH errors count)
  string(REPLACE ";" "\n  " listed "${errors}")
  message(FATAL_ERROR "${count} dependency error(s):\n  ${listed}")
endif()
