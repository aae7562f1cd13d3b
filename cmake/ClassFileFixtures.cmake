# Java fixtures of the class-file reader, compiled at build time with javac
# --release 8, once with debug information (-g) and once without, into
# <build>/fixtures/classfile/{g,nog}. The reader's tests and the fuzzer's
# seed corpus read them from there.
zq_fixture_set(classfile JAVAC_G JAVAC_NOG FOR test_classfile test_deserializer)

if(TARGET zq_support_classfile)
  target_compile_definitions(zq_support_classfile PRIVATE ZQ_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
