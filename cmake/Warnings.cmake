# Compiler warnings for every target of the project.
#
# -Wall -Wextra always. SIFRY_STRICT adds the strict set below and makes
# every warning an error; ./test turns it on, a plain cmake build leaves it
# off so that a newer compiler's new warning never stops someone building.

set(SIFRY_STRICT_WARNINGS
    -Wshadow
    -Wconversion
    -Wsign-conversion
    -Wold-style-cast
    -Wnon-virtual-dtor
    -Woverloaded-virtual)

add_compile_options(-Wall -Wextra)
if(SIFRY_STRICT)
  add_compile_options(${SIFRY_STRICT_WARNINGS} -Werror)
  message(STATUS "Strict warnings, as errors: ${SIFRY_STRICT_WARNINGS}")
endif()
