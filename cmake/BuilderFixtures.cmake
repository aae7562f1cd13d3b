# Java and jasmin fixtures of the instruction builder, made at build time into
# <build>/fixtures/builder/{g,nog,jasmin}: javac --release 8 with and without
# debug information, and jasmin for the bytecode javac no longer emits.
zq_fixture_set(builder JAVAC_G JAVAC_NOG JASMIN FOR test_instruction)

# The builder's tests read class files through the reader and cache the
# method signatures as the class analysis does before building.
if(TARGET test_instruction)
  target_link_libraries(test_instruction PRIVATE zq_deserializer zq_analysis)
endif()
