# One seeded fuzz run for ctest: FUZZER on CORPUS and REGRESSIONS (when it
# exists) with ARGS. New inputs and any crash file go to WORK_DIR, emptied
# first, so the checked-in corpus is never written to and every run starts
# alike.
foreach(var FUZZER WORK_DIR CORPUS ARGS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_smoke.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/new)
set(dirs ${WORK_DIR}/new ${CORPUS})
if(DEFINED REGRESSIONS AND IS_DIRECTORY ${REGRESSIONS})
  list(APPEND dirs ${REGRESSIONS})
endif()

execute_process(COMMAND ${FUZZER} ${ARGS} -artifact_prefix=${WORK_DIR}/ ${dirs}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK_DIR}")
endif()
