# zq_module(name [DEPS other...])
#   zq_<name>: static library of src/core/<name>/*.cpp (an interface library while
#   the folder has no sources yet); headers are included as "core/<name>/X.h".
#   zq_support_<name>: test helpers of tests/support/<name>/*.cpp, when present.
#   test_<name>: GoogleTest executable of tests/unit/<name>/*.cpp, when present.
set(ZQ_MODULES "")
set(ZQ_MODULE_DEPS_LIST "")

function(zq_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/core/${name}/*.cpp)
  if(srcs)
    add_library(zq_${name} STATIC ${srcs})
    # The modules that use each other both ways form one cycle of four;
    # the linker sees it often enough to resolve every symbol.
    set_property(TARGET zq_${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
    set(scope PUBLIC)
  else()
    add_library(zq_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(zq_${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zq_${name} ${scope} wxbase)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(zq_${name} ${scope} zq_${dep})
  endforeach()
  set(ZQ_MODULES ${ZQ_MODULES} zq_${name} PARENT_SCOPE)
  set_property(GLOBAL PROPERTY ZQ_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZQ_MODULE_NAMES ${name})
endfunction()
