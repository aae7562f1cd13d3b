# Java fixtures of the condition aggregation and the if builder, compiled at
# build time with javac --release 8 -g into <build>/fixtures/conditions/g.
zq_fixture_set(conditions SOURCES ${PROJECT_SOURCE_DIR}/tests/fixtures/structuring/conditions JAVAC_G FOR test_driver)
if(TARGET test_driver)
  target_link_libraries(test_driver PRIVATE zq_support_classfile zq_support_util)
  if(TARGET zqdecompile)
    add_dependencies(test_driver zqdecompile)
  endif()
endif()
