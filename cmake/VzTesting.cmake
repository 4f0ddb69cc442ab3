# Test registration shared by every library and program.

set(VZ_TEST_OUTPUT_DIR ${VZ_BINARY_DIR}/test-output)
set(VZ_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "VZ_TEST_OUTPUT_DIR=${VZ_TEST_OUTPUT_DIR}"
  "VZ_SOURCE_DIR=${VZ_SOURCE_DIR}"
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${VZ_SOURCE_DIR}/cmake/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=suppressions=${VZ_SOURCE_DIR}/cmake/tsan.supp:halt_on_error=1:second_deadlock_stack=1")

# The test programs with tests that start threads: what the ThreadSanitizer
# build (VZ_TSAN) makes.
if(NOT TARGET vz_threads)
  add_custom_target(vz_threads)
endif()

# Linked into every test program and fuzz target: a program started by hand
# runs headless, with the leak suppressions of cmake/lsan.supp built in, as it
# does under ctest.
if(NOT TARGET vz_startup)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp vz_lsan_entries REGEX "^leak:")
  list(JOIN vz_lsan_entries "\\n" vz_lsan_text)
  add_library(vz_startup OBJECT ${CMAKE_CURRENT_LIST_DIR}/startup/headless_startup.cpp)
  target_compile_definitions(vz_startup PRIVATE "VZ_LSAN_SUPPRESSIONS=\"${vz_lsan_text}\\n\"")
endif()

# vz_discover_tests(<target> [THREADS <gtest filter>])
# Every GoogleTest case of <target> becomes a ctest test. The output folder for
# pictures a person may look at reaches the tests through the environment, so
# the compiled objects do not depend on where the build lies. The cases the
# THREADS filter matches (say "PlotSenderTest.*:SerialPortTest.*") start
# threads of ours: they are labelled `threads`, and the ThreadSanitizer build
# makes their program.
function(vz_discover_tests target)
  cmake_parse_arguments(ARG "" "THREADS" "" ${ARGN})
  # The discovered tests' ENVIRONMENT property keeps only the first entry of a
  # list, so the test program is started through `cmake -E env` instead.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
               ${CMAKE_COMMAND} -E env ${VZ_TEST_ENVIRONMENT})
  target_link_libraries(${target} PRIVATE vz_startup)
  if(NOT ARG_THREADS)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    return()
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_FILTER "-${ARG_THREADS}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_FILTER "${ARG_THREADS}" PROPERTIES LABELS threads)
  add_dependencies(vz_threads ${target})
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

# Inputs that once broke the suite lie beside the clone, not in it.
set(VZ_REGRESSIONS_DIR ${VZ_SOURCE_DIR}/../shared/regressions CACHE PATH
    "Inputs that once broke the suite")
# vz_add_fuzzers(<library> [LINKS <targets...>])
# In the calling library's fuzz/ folder, every <name>_fuzzer.cpp is one
# libFuzzer target fuzz_<name>; the other sources there form <library>_fuzz_seeds,
# a program that writes seeds with the project's own writers into
# <folder>/<name>/. ctest writes the seeds, then runs each target for
# VZ_FUZZ_SECONDS over the kept corpus, the fresh seeds and the regression
# inputs given to vz_add_fuzz_regressions.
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
    target_link_libraries(fuzz_${name} PRIVATE ${links} vz_startup)
    add_dependencies(vz_fuzzers fuzz_${name})
    file(MAKE_DIRECTORY ${VZ_FUZZ_CORPUS_DIR}/${name} ${out}/seeds/${name}
         ${out}/regressions/${name})
    add_test(NAME fuzz_${name}
      COMMAND fuzz_${name} -max_total_time=${VZ_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -artifact_prefix=${out}/findings/${name}-
              ${VZ_FUZZ_CORPUS_DIR}/${name} ${out}/seeds/${name} ${out}/regressions/${name})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 120
      ENVIRONMENT "${VZ_TEST_ENVIRONMENT}")
    if(seed_sources)
      set_tests_properties(fuzz_${name} PROPERTIES FIXTURES_REQUIRED ${seeds})
    endif()
  endforeach()
endfunction()

# vz_add_fuzz_regressions(<name> <file>...)
# Each file of VZ_REGRESSIONS_DIR becomes a seed of fuzz_<name> (in the calling
# folder's fuzz/) and the ctest regression_<file>, which runs that target once
# over it: a crash, a sanitizer report or ten seconds on it fail. A file given
# by an absolute path is taken from there (inputs kept beside their reader).
function(vz_add_fuzz_regressions name)
  if(NOT VZ_BUILD_FUZZERS)
    return()
  endif()
  foreach(file ${ARGN})
    if(IS_ABSOLUTE ${file})
      set(path ${file})
      get_filename_component(file ${file} NAME)
    else()
      set(path ${VZ_REGRESSIONS_DIR}/${file})
    endif()
    if(NOT EXISTS ${path})
      message(WARNING "${path} is missing: regression_${file} is not run")
      continue()
    endif()
    file(COPY ${path} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/fuzz/regressions/${name})
    string(REGEX REPLACE "\\.[^.]*$" "" stem ${file})
    add_test(NAME regression_${stem}
      COMMAND fuzz_${name} -timeout=10 -rss_limit_mb=2048 ${path})
    set_tests_properties(regression_${stem} PROPERTIES LABELS regression TIMEOUT 60
      ENVIRONMENT "${VZ_TEST_ENVIRONMENT}")
  endforeach()
endfunction()
