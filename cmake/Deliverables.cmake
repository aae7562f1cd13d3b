# The two deliverables and the native test driver.
#
# Each flavour is a shared library named so that System.loadLibrary("zqplug")
# finds it in its own output directory (<build>/windows, <build>/mac). The
# core is compiled once; a deliverable adds the JNI exports and its own copy
# of the flavour constants, which takes the place of the util library's
# default. Only the three JNI functions are exported.

# Only the JNI headers are needed: the JVM calls in through the exports and
# every call back goes through the JNIEnv function table. They are taken from
# the JDK whose javac is on the path unless JAVA_HOME names another.
find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
if(NOT ZQ_JDK_HOME)
  if(DEFINED ENV{JAVA_HOME})
    set(ZQ_JDK_HOME $ENV{JAVA_HOME})
  else()
    get_filename_component(javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(javac_dir ${javac_real} DIRECTORY)
    get_filename_component(ZQ_JDK_HOME ${javac_dir} DIRECTORY)
  endif()
endif()
find_path(ZQ_JNI_INCLUDE jni.h HINTS ${ZQ_JDK_HOME}/include REQUIRED NO_DEFAULT_PATH)
find_path(ZQ_JNI_MD_INCLUDE jni_md.h HINTS ${ZQ_JNI_INCLUDE}/linux REQUIRED NO_DEFAULT_PATH)
set(JNI_INCLUDE_DIRS ${ZQ_JNI_INCLUDE} ${ZQ_JNI_MD_INCLUDE})

set(ZQ_EXPORT_SOURCE ${PROJECT_SOURCE_DIR}/src/intellij/zq_ide_intellij_Varnolt.cpp)
set(ZQ_FLAVOUR_SOURCE ${PROJECT_SOURCE_DIR}/src/core/util/Flavour.cpp)
set(ZQ_EXPORTS_MAP ${PROJECT_SOURCE_DIR}/src/intellij/exports.map)

# The environment wrapper and the text conversions of the JNI entry; the
# exports themselves are compiled into each deliverable.
file(GLOB ZQ_INTELLIJ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/intellij/*.cpp)
list(REMOVE_ITEM ZQ_INTELLIJ_SOURCES ${ZQ_EXPORT_SOURCE})
add_library(zq_intellij STATIC ${ZQ_INTELLIJ_SOURCES})
target_include_directories(zq_intellij PUBLIC ${PROJECT_SOURCE_DIR}/src ${JNI_INCLUDE_DIRS})
target_link_libraries(zq_intellij PUBLIC zqcore)

function(zq_deliverable flavour define)
  set(target zqplug_${flavour})
  add_library(${target} SHARED ${ZQ_EXPORT_SOURCE} ${ZQ_FLAVOUR_SOURCE})
  target_compile_definitions(${target} PRIVATE ${define})
  target_link_libraries(${target} PRIVATE zq_intellij)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME zqplug
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${flavour}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${ZQ_EXPORTS_MAP})
  target_link_options(${target} PRIVATE -Wl,--version-script=${ZQ_EXPORTS_MAP})
  if(NOT ZQ_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  # The Mac flavour carries the extra routines although nothing calls them:
  # the whole archive is linked, so that no object of it is dropped.
  if(flavour STREQUAL "mac")
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zq_extra>")
  endif()
endfunction()

zq_deliverable(windows ZQ_FLAVOUR_WINDOWS)
zq_deliverable(mac ZQ_FLAVOUR_MAC)

# The native test driver: the export's request function without a JVM, the
# host's preferences from flags. zqdecompile writes the Mac flavour's text,
# zqdecompile_windows the Windows flavour's (CR LF, records on stderr).
set(ZQ_DRIVER_SOURCE ${PROJECT_SOURCE_DIR}/tests/tools/zqdecompile.cpp)
add_executable(zqdecompile ${ZQ_DRIVER_SOURCE})
target_link_libraries(zqdecompile PRIVATE zq_intellij)
add_executable(zqdecompile_windows ${ZQ_DRIVER_SOURCE} ${ZQ_FLAVOUR_SOURCE})
target_compile_definitions(zqdecompile_windows PRIVATE ZQ_FLAVOUR_WINDOWS)
target_link_libraries(zqdecompile_windows PRIVATE zq_intellij)
