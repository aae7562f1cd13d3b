# The request driver's tests use the JNI entry's environment and text
# conversions (no JVM needed).
if(TARGET test_driver)
  target_link_libraries(test_driver PRIVATE zq_intellij)
endif()
