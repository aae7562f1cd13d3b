# Java fixtures of the loop structuring, compiled at build time with
# javac --release 8 -g into <build>/fixtures/loops/g; the test decompiles
# them with the native driver.
zq_fixture_set(loops JAVAC_G FOR test_structuring)
if(TARGET test_structuring)
  # The fixture directory helper sits beside the class-file readers.
  target_link_libraries(test_structuring PRIVATE zq_deserializer zq_support_classfile)
  if(TARGET zqdecompile)
    add_dependencies(test_structuring zqdecompile)
  endif()
endif()
