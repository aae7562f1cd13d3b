# The round trip of the corpus under tests/roundtrip/programs: each program is
# compiled with javac (with and without -g) and ecj, decompiled by the native
# driver, recompiled and run; the results are checked against
# tests/roundtrip/status.txt. Work folders and the summary line go to
# <build>/roundtrip.
find_program(ZQ_JAVAC javac REQUIRED)
find_program(ZQ_ECJ ecj REQUIRED)
find_program(ZQ_JASMIN jasmin REQUIRED)
add_test(NAME roundtrip
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/roundtrip/run.sh
          --driver $<TARGET_FILE:zqdecompile> --work ${PROJECT_BINARY_DIR}/roundtrip)
set_tests_properties(roundtrip PROPERTIES TIMEOUT 600 LABELS roundtrip PROCESSORS 4)
# The runner's own test, on a small corpus with a stand-in driver.
add_test(NAME roundtrip_runner
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/roundtrip/selftest.sh ${PROJECT_BINARY_DIR}/roundtrip-selftest)
set_tests_properties(roundtrip_runner PROPERTIES TIMEOUT 300 LABELS roundtrip PROCESSORS 2)
