# One shape for every deliverable. A library folder holds topic folders (its
# sources), tests/, testing/ (helpers the tests of libraries above may use),
# benchmarks/, fuzz/ and widgets/ (the only folder that sees Qt Widgets);
# platform/benchmarking/ holds the main of every benchmark program, modules/
# the sources of a module a library loads itself.
#
# Headers are reached by paths that start with the library's folder
# ("core/model/base/kobject.h"). Each target publishes an include root of its
# own that holds one link, <root>/<folder> -> the folder, so a library sees the
# headers of exactly the targets it links: a missing link fails the build.

include(GNUInstallDirs)

set(VZ_SPECIAL_FOLDERS tests testing benchmarks benchmarking fuzz widgets tools modules)

# vz_fuzz_coverage(<target>): coverage feedback for the fuzz targets, in the
# code they read data with (the libraries and the programs' cores); tests,
# widgets and benchmarks build without it.
function(vz_fuzz_coverage target)
  if(VZ_BUILD_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# vz_unity(<target>...): with VZ_UNITY_BUILD, the targets' sources compile in
# batches of eight; their file-local names must differ within each target.
function(vz_unity)
  if(VZ_UNITY_BUILD)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# The test sources a ThreadSanitizer build compiles: the files that define a
# case of the suites the gtest filter <threads> names ("Suite.*:Other.Case*"),
# and the files that define no case at all (the tests' shared helpers).
function(_vz_thread_test_sources out threads)
  string(REPLACE ":" ";" patterns "${threads}")
  set(suites "")
  foreach(pattern ${patterns})
    string(REGEX REPLACE "\\..*$" "" suite "${pattern}")
    list(APPEND suites ${suite})
  endforeach()
  list(JOIN suites "|" alternatives)
  set(kept "")
  foreach(source ${ARGN})
    file(STRINGS ${source} cases REGEX "^[ \t]*TEST(_F|_P)?\\(")
    file(STRINGS ${source} thread_cases REGEX "^[ \t]*TEST(_F|_P)?\\((${alternatives}) *,")
    if(thread_cases OR NOT cases)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The include root of the calling folder, made once per target name. Folders
# are named from the suite's own top folder, so the links stay inside the
# build folder also when the suite is part of another project.
function(_vz_include_root target out)
  file(RELATIVE_PATH folder ${VZ_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.(/|$)" OR IS_ABSOLUTE "${folder}")
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} lies outside the suite (${VZ_SOURCE_DIR})")
  endif()
  set(root ${VZ_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Sources of the calling folder outside the special folders and the folders
# named after the output variable (built elsewhere).
function(_vz_topic_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(kept "")
  foreach(source ${all})
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    string(REGEX MATCH "^[^/]+" first ${relative})
    if(NOT first IN_LIST VZ_SPECIAL_FOLDERS AND NOT first IN_LIST ARGN
       AND NOT relative STREQUAL "main.cpp")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The testing/, tests/, widgets/ and benchmarks/ targets of one library.
function(_vz_add_companions name)
  cmake_parse_arguments(ARG "" "THREAD_TESTS;TYPE" "TEST_LINKS;WIDGET_LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB_RECURSE widget_sources CONFIGURE_DEPENDS ${dir}/widgets/*.cpp)
  if(widget_sources)
    add_library(${name}_widgets ${ARG_TYPE} ${widget_sources})
    target_link_libraries(${name}_widgets PUBLIC ${name} Qt6::Widgets ${ARG_WIDGET_LINKS})
    vz_precompile(${name}_widgets WIDGETS)
  endif()

  if(TARGET GTest::gtest AND EXISTS ${dir}/testing)
    file(GLOB_RECURSE testing_sources CONFIGURE_DEPENDS ${dir}/testing/*.cpp)
    if(testing_sources)
      add_library(${name}_testing STATIC ${testing_sources})
      target_link_libraries(${name}_testing PUBLIC ${name} GTest::gtest)
      vz_precompile(${name}_testing TESTS)
    else()
      add_library(${name}_testing INTERFACE)
      target_link_libraries(${name}_testing INTERFACE ${name} GTest::gtest)
    endif()
  endif()

  if(VZ_BUILD_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    if(VZ_TSAN AND ARG_THREAD_TESTS)
      _vz_thread_test_sources(test_sources "${ARG_THREAD_TESTS}" ${test_sources})
    endif()
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_LINKS}
                            GTest::gtest GTest::gtest_main GTest::gmock)
      if(TARGET ${name}_testing)
        target_link_libraries(${name}_tests PRIVATE ${name}_testing)
      endif()
      if(TARGET ${name}_widgets)
        # Widget tests drive real dialogs with QTest.
        target_link_libraries(${name}_tests PRIVATE ${name}_widgets Qt6::Test)
        vz_precompile(${name}_tests TESTS WIDGETS QT_TESTS)
      else()
        vz_precompile(${name}_tests TESTS)
      endif()
      vz_discover_tests(${name}_tests THREADS "${ARG_THREAD_TESTS}")
    endif()
  endif()

  if(VZ_BUILD_BENCHMARKS)
    file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS ${dir}/benchmarks/*.cpp)
    if(bench_sources)
      find_package(benchmark REQUIRED)
      add_executable(${name}_benchmarks ${bench_sources})
      target_link_libraries(${name}_benchmarks PRIVATE ${name} ${ARG_TEST_LINKS}
                            vzbenchmark_main)
      vz_precompile(${name}_benchmarks)
      if(TARGET ${name}_testing)
        target_link_libraries(${name}_benchmarks PRIVATE ${name}_testing)
      endif()
    endif()
  endif()
endfunction()

# vz_add_library(<name> [SHARED] [LINKS <targets...>] [TEST_LINKS <targets...>]
#                [WIDGET_LINKS <targets...>] [THREAD_TESTS <gtest filter>])
# A static library from the calling folder's topic folders, with its
# companions: each program holds the code it uses, so its start maps and
# relocates no library of ours but the shared ones. SHARED (the library and
# its widgets/ target) for a library that the modules loaded at run time link
# as well (the platform layer), so that a process holds one copy of its
# state. TEST_LINKS adds what the tests and benchmarks need beyond the library
# (say a library above it only for a round trip through its factory);
# WIDGET_LINKS what its widgets/ target needs beyond the library and Qt
# Widgets (say vzplatform_widgets); THREAD_TESTS names the test cases that
# start threads (vz_discover_tests).
function(vz_add_library name)
  cmake_parse_arguments(ARG "SHARED" "THREAD_TESTS" "LINKS;TEST_LINKS;WIDGET_LINKS" ${ARGN})
  _vz_topic_sources(sources)
  _vz_include_root(${name} root)
  set(type STATIC)
  if(ARG_SHARED)
    set(type SHARED)
  endif()
  add_library(${name} ${type} ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  vz_precompile(${name})
  vz_fuzz_coverage(${name})
  vz_unity(${name})
  _vz_add_companions(${name} TYPE ${type} TEST_LINKS ${ARG_TEST_LINKS} WIDGET_LINKS ${ARG_WIDGET_LINKS}
                     THREAD_TESTS "${ARG_THREAD_TESTS}")
endfunction()

# vz_add_program(<name> [LINKS <targets...>] [TEST_LINKS <targets...>]
#                [WIDGET_LINKS <targets...>] [EXCLUDE <folders...>])
# A program: its topic folders form the Qt-free static library <name>_core that
# the program, its tests, benchmarks and fuzz targets link; main.cpp and
# widgets/ form the executable, which alone sees Qt Widgets; it is built into
# the one program folder (VZ_PROGRAM_DIR). WIDGET_LINKS adds what the shell
# needs beyond the core and Qt Widgets (the libraries' widgets). EXCLUDE
# names topic folders the core leaves out (a library of their own that it
# links instead).
function(vz_add_program name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS;WIDGET_LINKS;EXCLUDE" ${ARGN})
  _vz_topic_sources(sources ${ARG_EXCLUDE})
  _vz_include_root(${name}_core root)
  add_library(${name}_core STATIC ${sources})
  target_include_directories(${name}_core PUBLIC $<BUILD_INTERFACE:${root}>)
  target_link_libraries(${name}_core PUBLIC ${ARG_LINKS})
  vz_precompile(${name}_core)
  vz_fuzz_coverage(${name}_core)
  vz_unity(${name}_core)

  # The shell (widgets/) is compiled once, for the program and its tests.
  file(GLOB_RECURSE shell_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.cpp)
  add_library(${name}_shell OBJECT ${shell_sources})
  target_link_libraries(${name}_shell PUBLIC ${name}_core Qt6::Widgets ${ARG_WIDGET_LINKS})
  vz_precompile(${name}_shell WIDGETS)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_shell)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VZ_PROGRAM_DIR})
  # Installed into the one program folder, with the libraries of ours it
  # loads beside it.
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(VZ_BUILD_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name}_shell ${ARG_TEST_LINKS} Qt6::Test
                            GTest::gtest GTest::gtest_main GTest::gmock)
      vz_precompile(${name}_tests TESTS WIDGETS QT_TESTS)
      vz_discover_tests(${name}_tests)
    endif()
  endif()

  if(VZ_BUILD_BENCHMARKS)
    file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.cpp)
    if(bench_sources)
      find_package(benchmark REQUIRED)
      add_executable(${name}_benchmarks ${bench_sources})
      target_link_libraries(${name}_benchmarks PRIVATE ${name}_core ${ARG_TEST_LINKS}
                            vzbenchmark_main)
      vz_precompile(${name}_benchmarks)
    endif()
  endif()
endfunction()
