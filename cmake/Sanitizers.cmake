# Sanitizer and fuzzing instrumentation for every target of the project.
#
# SIFRY_SANITIZE: AddressSanitizer + UndefinedBehaviorSanitizer on every
#   library, program and test; any undefined behaviour aborts the process.
# SIFRY_FUZZ: the libFuzzer targets in fuzz/ (clang only). Implies the
#   sanitizers, and adds coverage instrumentation to the libraries so that
#   the fuzzer can see inside them.
#
# Runtime options come from the environment (ASAN_OPTIONS, UBSAN_OPTIONS,
# LSAN_OPTIONS); scripts/test-sanitizers sets them for the whole test run.

if(SIFRY_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SIFRY_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()

if(SIFRY_SANITIZE OR SIFRY_FUZZ)
  set(SIFRY_SANITIZER_FLAGS
      -fsanitize=address,undefined
      -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${SIFRY_SANITIZER_FLAGS})
  add_link_options(${SIFRY_SANITIZER_FLAGS})
  message(STATUS "Sanitizers: ${SIFRY_SANITIZER_FLAGS}")
endif()

if(SIFRY_FUZZ)
  # Coverage feedback for everything the fuzz targets link; the fuzzer's own
  # main comes only into the fuzz targets (-fsanitize=fuzzer there).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
