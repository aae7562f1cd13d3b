# The writer's recompile test runs javac over the decompiled text of the
# fixtures in tests/fixtures/writer/fx/recompile.
if(TARGET test_writer)
  target_compile_definitions(test_writer PRIVATE ZQ_JAVAC="${ZQ_JAVAC}")
endif()
