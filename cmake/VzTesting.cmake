# Test registration shared by every library and program.

set(VZ_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
set(VZ_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "VZ_TEST_OUTPUT_DIR=${VZ_TEST_OUTPUT_DIR}"
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Every GoogleTest case of <target> becomes a ctest test. The output folder for
# pictures a person may look at reaches the tests through the environment, so
# the compiled objects do not depend on where the build lies.
function(vz_discover_tests target)
  # The discovered tests' ENVIRONMENT property keeps only the first entry of a
  # list, so the test program is started through `cmake -E env` instead.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
               ${CMAKE_COMMAND} -E env ${VZ_TEST_ENVIRONMENT})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# The fuzz corpus outlives the clone (as ccache's cache does), so the short
# runs of every CI build add to what earlier ones found.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(vz_cache_home $ENV{XDG_CACHE_HOME})
else()
  set(vz_cache_home $ENV{HOME}/.cache)
endif()
set(VZ_FUZZ_CORPUS_DIR ${vz_cache_home}/vzsuite/fuzz-corpus CACHE PATH "Where fuzz finds accumulate")
set(VZ_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzz target runs under ctest")

if(VZ_BUILD_FUZZERS AND NOT TARGET vz_fuzzers)
  add_custom_target(vz_fuzzers)
endif()

# vz_add_fuzzers(<library> [LINKS <targets...>])
# In the calling library's fuzz/ folder, every <name>_fuzzer.cpp is one
# libFuzzer target fuzz_<name>; the other sources there form <library>_fuzz_seeds,
# a program that writes seeds with the project's own writers into
# <folder>/<name>/. ctest writes the seeds, then runs each target for
# VZ_FUZZ_SECONDS over the kept corpus and the fresh seeds.
function(vz_add_fuzzers library)
  if(NOT VZ_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  file(GLOB fuzzer_sources CONFIGURE_DEPENDS ${dir}/*_fuzzer.cpp)
  file(GLOB seed_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM seed_sources ${fuzzer_sources})
  set(links ${library} ${ARG_LINKS})
  if(TARGET ${library}_testing)
    list(APPEND links ${library}_testing)
  endif()

  set(seeds ${library}_fuzz_seeds)
  if(seed_sources)
    add_executable(${seeds} ${seed_sources})
    target_link_libraries(${seeds} PRIVATE ${links})
    add_dependencies(vz_fuzzers ${seeds})
    add_test(NAME ${seeds} COMMAND ${seeds} ${out}/seeds)
    set_tests_properties(${seeds} PROPERTIES FIXTURES_SETUP ${seeds} LABELS fuzz
      ENVIRONMENT "${VZ_TEST_ENVIRONMENT}")
  endif()

  file(MAKE_DIRECTORY ${out}/findings)
  foreach(source ${fuzzer_sources})
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_fuzzer$" "" name ${stem})
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${links})
    add_dependencies(vz_fuzzers fuzz_${name})
    file(MAKE_DIRECTORY ${VZ_FUZZ_CORPUS_DIR}/${name} ${out}/seeds/${name})
    add_test(NAME fuzz_${name}
      COMMAND fuzz_${name} -max_total_time=${VZ_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -artifact_prefix=${out}/findings/${name}-
              ${VZ_FUZZ_CORPUS_DIR}/${name} ${out}/seeds/${name})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 120
      ENVIRONMENT "${VZ_TEST_ENVIRONMENT}")
    if(seed_sources)
      set_tests_properties(fuzz_${name} PROPERTIES FIXTURES_REQUIRED ${seeds})
    endif()
  endforeach()
endfunction()
