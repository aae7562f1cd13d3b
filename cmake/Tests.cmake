find_package(GTest REQUIRED)
include(GoogleTest)

# Test helpers shared by every test executable (class-file writer, in-memory
# loader, recording printer, tree dumper): one library per folder of
# tests/support, linked against the module of the same name.
get_property(names GLOBAL PROPERTY ZQ_MODULE_NAMES)
foreach(name ${names})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/${name}/*.cpp)
  if(srcs)
    add_library(zq_support_${name} STATIC ${srcs})
    target_include_directories(zq_support_${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(zq_support_${name} PUBLIC zq_${name} GTest::gtest)
    # Expected texts are read from (and on demand written to) the source tree.
    target_compile_definitions(zq_support_${name} PRIVATE ZQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endforeach()

# The support libraries a module's tests may use: its own and those of the
# modules it depends on, transitively.
function(zq_support_closure name out)
  set(seen "")
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo cur)
    if(cur IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${cur})
    get_property(deps GLOBAL PROPERTY ZQ_DEPS_${cur})
    list(APPEND todo ${deps})
  endwhile()
  set(libs "")
  foreach(m ${seen})
    if(TARGET zq_support_${m})
      list(APPEND libs zq_support_${m})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

foreach(name ${names})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/${name}/*.cpp)
  if(srcs)
    zq_support_closure(${name} support)
    add_executable(test_${name} ${srcs})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(test_${name} PRIVATE
      ZQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_link_libraries(test_${name} PRIVATE zq_${name} ${support} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300)
  endif()
endforeach()

# The declared module dependencies equal the includes between the folders.
set(declared "")
foreach(name ${names})
  get_property(deps GLOBAL PROPERTY ZQ_DEPS_${name})
  string(REPLACE ";" " " deps "${deps}")
  string(APPEND declared "${name}:${deps}\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/module-dependencies.txt "${declared}")
add_test(NAME module_dependencies
  COMMAND ${CMAKE_COMMAND} -DZQ_SOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DZQ_DECLARED=${PROJECT_BINARY_DIR}/module-dependencies.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckDependencies.cmake)

include(${PROJECT_SOURCE_DIR}/cmake/TestsExtra.cmake OPTIONAL)

# The round trip of the Java corpus through the native driver.
include(${PROJECT_SOURCE_DIR}/cmake/RoundTrip.cmake)

# The recompilation of real jars' classes through the JNI library.
include(${PROJECT_SOURCE_DIR}/cmake/RealJar.cmake)
