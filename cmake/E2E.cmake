# The request driver's tests use the JNI entry's environment and text
# conversions (no JVM needed).
if(TARGET test_driver)
  target_link_libraries(test_driver PRIVATE zq_intellij)
endif()
# The driver's test support runs whole requests through that environment.
if(TARGET zq_support_driver)
  target_link_libraries(zq_support_driver PUBLIC zq_intellij zq_support_util)
endif()

# JVM end-to-end tests: a real JVM loads each flavour through the Varnolt
# stand-in. The JVM uses SIGSEGV on purpose, which the sanitizers take for a
# crash, so a sanitizer build tests the deliverables of a Release build
# without sanitizers, configured and built beside it (release-nosan/).
if(ZQ_SANITIZE)
  include(ExternalProject)
  set(ZQ_E2E_LIBRARIES ${PROJECT_BINARY_DIR}/release-nosan)
  ExternalProject_Add(zq_release_nosan
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${ZQ_E2E_LIBRARIES}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZQ_SANITIZE=OFF -DZQ_TESTS=OFF
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
else()
  set(ZQ_E2E_LIBRARIES ${PROJECT_BINARY_DIR})
endif()

set(ZQ_E2E_DIR ${PROJECT_BINARY_DIR}/e2e)
set(ZQ_JAVA_DIR ${PROJECT_SOURCE_DIR}/java)
file(GLOB_RECURSE ZQ_HOST_FULL CONFIGURE_DEPENDS ${ZQ_JAVA_DIR}/host/full/*.java)
file(GLOB_RECURSE ZQ_HOST_MANAGER CONFIGURE_DEPENDS ${ZQ_JAVA_DIR}/host/full/com/*.java)
file(GLOB_RECURSE ZQ_HOST_NO_METADATA CONFIGURE_DEPENDS ${ZQ_JAVA_DIR}/host/no-metadata-method/*.java)
file(GLOB_RECURSE ZQ_E2E_FIXTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fixtures/entry/*.java)
set(ZQ_VARNOLT_SOURCE ${ZQ_JAVA_DIR}/src/zq/ide/intellij/Varnolt.java)
set(ZQ_E2E_HARNESS ${PROJECT_SOURCE_DIR}/tests/e2e/E2ETests.java)

add_custom_command(
  OUTPUT ${ZQ_E2E_DIR}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZQ_E2E_DIR}/varnolt ${ZQ_E2E_DIR}/host-full ${ZQ_E2E_DIR}/host-nocomponent
          ${ZQ_E2E_DIR}/host-nometadata ${ZQ_E2E_DIR}/harness ${ZQ_E2E_DIR}/fixtures
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_E2E_DIR}/varnolt ${ZQ_VARNOLT_SOURCE}
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_E2E_DIR}/host-full ${ZQ_HOST_FULL}
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_E2E_DIR}/host-nocomponent ${ZQ_HOST_MANAGER}
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_E2E_DIR}/host-nometadata ${ZQ_HOST_NO_METADATA}
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn -d ${ZQ_E2E_DIR}/harness ${ZQ_E2E_HARNESS}
  COMMAND ${Java_JAVAC_EXECUTABLE} -nowarn --release 8 -d ${ZQ_E2E_DIR}/fixtures/classes ${ZQ_E2E_FIXTURES}
  COMMAND ${Java_JAR_EXECUTABLE} cf ${ZQ_E2E_DIR}/fixtures/entry.jar -C ${ZQ_E2E_DIR}/fixtures/classes .
  COMMAND ${CMAKE_COMMAND} -E touch ${ZQ_E2E_DIR}/stamp
  DEPENDS ${ZQ_VARNOLT_SOURCE} ${ZQ_HOST_FULL} ${ZQ_HOST_NO_METADATA} ${ZQ_E2E_HARNESS} ${ZQ_E2E_FIXTURES}
  COMMENT "Compiling the Java stand-ins, the end-to-end harness and its fixtures"
  VERBATIM)
add_custom_target(zq_e2e_java ALL DEPENDS ${ZQ_E2E_DIR}/stamp)

set(ZQ_E2E_VARIANTS
  "full|${ZQ_E2E_DIR}/harness:${ZQ_E2E_DIR}/varnolt:${ZQ_E2E_DIR}/host-full"
  "no-component|${ZQ_E2E_DIR}/harness:${ZQ_E2E_DIR}/varnolt:${ZQ_E2E_DIR}/host-nocomponent"
  "no-metadata-method|${ZQ_E2E_DIR}/harness:${ZQ_E2E_DIR}/varnolt:${ZQ_E2E_DIR}/host-nometadata:${ZQ_E2E_DIR}/host-full"
  "reload|${ZQ_E2E_DIR}/harness")
foreach(flavour windows mac)
  foreach(variant ${ZQ_E2E_VARIANTS})
    string(REPLACE "|" ";" parts "${variant}")
    list(GET parts 0 mode)
    list(GET parts 1 classpath)
    set(libraries ${ZQ_E2E_LIBRARIES}/${flavour})
    add_test(NAME e2e_${flavour}_${mode}
      COMMAND ${Java_JAVA_EXECUTABLE} -Xshare:auto -Djava.library.path=${libraries} -cp ${classpath}
              E2ETests ${mode} ${flavour} ${ZQ_E2E_DIR} ${libraries} ${Java_JAVA_EXECUTABLE})
    # The JVM takes the file-name encoding from the locale; a base folder
    # named outside ASCII needs a UTF-8 one, whatever the machine's own is.
    set_tests_properties(e2e_${flavour}_${mode} PROPERTIES TIMEOUT 120 LABELS e2e ENVIRONMENT LC_ALL=C.UTF-8)
  endforeach()
  # Many threads at once, over jars of the entry fixtures and of the writer's
  # fixtures (with and without debug information).
  set(libraries ${ZQ_E2E_LIBRARIES}/${flavour})
  add_test(NAME e2e_${flavour}_threads
    COMMAND ${Java_JAVA_EXECUTABLE} -Xshare:auto -Djava.library.path=${libraries}
            -cp ${ZQ_E2E_DIR}/harness:${ZQ_E2E_DIR}/varnolt:${ZQ_E2E_DIR}/host-full
            E2ETests threads ${flavour} ${ZQ_E2E_DIR} ${libraries} ${Java_JAVA_EXECUTABLE}
            ${PROJECT_BINARY_DIR}/fixtures/writer/g ${PROJECT_BINARY_DIR}/fixtures/writer/nog)
  set_tests_properties(e2e_${flavour}_threads PROPERTIES TIMEOUT 120 LABELS e2e ENVIRONMENT LC_ALL=C.UTF-8)
endforeach()
