# The first programs of the round-trip corpus, compiled at build time into
# <build>/fixtures/pipeline/{g,nog,ecj}: javac --release 8 with and without
# -g, and ecj -1.6.
zq_fixture_set(pipeline PROGRAMS Straight Flow FloatCmp Nested Enums JAVAC_G JAVAC_NOG ECJ 1.6 FOR test_driver)
if(TARGET test_driver)
  target_link_libraries(test_driver PRIVATE zq_support_classfile zq_support_util)
  target_compile_definitions(test_driver PRIVATE ZQ_JAVAC="${ZQ_JAVAC}")
  foreach(driver zqdecompile)
    if(TARGET ${driver})
      add_dependencies(test_driver ${driver})
    endif()
  endforeach()
endif()
