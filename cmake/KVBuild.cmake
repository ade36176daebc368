# Shared build settings: warnings, floating-point strictness, sanitizers, ccache, unity batches and
# precompiled headers, and the helpers every folder uses to declare its library, tests and benchmarks.

option(KV_UNITY "Compile the sources of each library and test program in batches (unity build)" ON)
# A whole target in one batch reads the Qt, standard and project headers once instead of once per
# sixteen files: a quarter of a fresh build's CPU time. Working in one folder, a smaller batch (16)
# recompiles less after each edit.
set(KV_UNITY_BATCH 0 CACHE STRING "Sources compiled together in one unity batch (0: all sources of a target)")
option(KV_PCH "Precompile GoogleTest and the standard headers the tests share" ON)
# The sanitized build's programs are large: each test program and fuzzer linking the libraries
# statically carries its own copy of them, some 150 MB a program and 15 GB in all. Shared, the
# libraries are on disk once and every program links in a moment.
option(KV_SHARED_LIBS "Build each folder's library as a shared library" OFF)

find_program(KV_CCACHE ccache)
if(KV_CCACHE)
  # Precompiled headers are cached only with these sloppiness settings.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KV_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE
  -Wall -Wextra
  # Several stored and printed results are bit-exact: no fused multiply-add, no fast math.
  -ffp-contract=off)
# Qt's `slots`, `signals` and `emit` are macros that would rewrite the program's own names of that
# spelling wherever a unity batch has read a Qt header first; Q_EMIT and friends remain.
target_compile_definitions(kv_options INTERFACE QT_NO_KEYWORDS)
if(KV_WERROR)
  target_compile_options(kv_options INTERFACE -Werror)
endif()
# gcc reads the sources a unity batch includes as headers and warns of every class that uses a
# file's anonymous namespace; within one batch that namespace is the batch's own.
if(KV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kv_options INTERFACE -Wno-subobject-linkage)
endif()
# gcc 12 also warns of a designated initialiser that leaves members to their default initialisers,
# and of GoogleTest's assertions, themselves an if with an else, as the body of an unbraced if.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kv_options INTERFACE -Wno-missing-field-initializers -Wno-dangling-else)
endif()
# The program's code carries every check; a test program's own code (its cases, GoogleTest's
# macros) only AddressSanitizer's, which keeps the redzones of the buffers it hands the program:
# UBSan's checks and the fuzzers' coverage there would find nothing in the program and cost a
# third of the build. kv_test_suite marks its targets with KV_TEST_PROGRAM.
set(kv_program_code "$<NOT:$<BOOL:$<TARGET_PROPERTY:KV_TEST_PROGRAM>>>")
if(KV_SANITIZE)
  target_compile_options(kv_options INTERFACE -fsanitize=address -fno-omit-frame-pointer
    "$<${kv_program_code}:-fsanitize=undefined;-fno-sanitize-recover=undefined>")
  target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
endif()
# A sanitized clang build also carries libFuzzer's coverage instrumentation, so the fuzz targets
# link the same libraries the tests do instead of compiling the sources a second time.
set(KV_FUZZ OFF)
if(KV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(KV_FUZZ ON)
  target_compile_options(kv_options INTERFACE "$<${kv_program_code}:-fsanitize=fuzzer-no-link>")
endif()
# A faster linker where there is one: the sanitized test programs are large.
find_program(KV_LLD ld.lld)
if(KV_LLD)
  target_link_options(kv_options INTERFACE -fuse-ld=lld)
endif()

# Unity batches: every source of the target is compiled together with others of its batch, so
# file-local names (anonymous namespaces, statics) must be unique within the whole target.
function(kv_unity_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${KV_UNITY} UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
endfunction()

# The .cpp files below the current folder, less those below a sub-folder with a CMakeLists.txt of
# its own: such a sub-folder is a library of its own (formula/live above formula, say).
function(kv_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(own_folder ${own_list} DIRECTORY)
    set(kept)
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${own_folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# kv_library(<name> [DEPENDS ...]): one library per source folder, static unless KV_SHARED_LIBS,
# made of every .cpp below the folder (see kv_folder_sources). Public headers are included as "<folder>/<header>.h"
# from the repository root.
function(kv_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  kv_folder_sources(sources)
  if(NOT sources)  # a folder whose first sources are still to come
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE kv_options ${ARG_DEPENDS})
    return()
  endif()
  if(KV_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC kv_options ${ARG_DEPENDS})
  kv_unity_batches(${name})
endfunction()

# Test programs compile as position-independent code whatever they link: Qt's libraries ask for
# -fPIC, and a precompiled header serves only code of the same model.
set(KV_TEST_CODE_MODEL -fPIC)
# Flags of a test program's own code after the build type's: the optimised build's tests drive the
# optimised program, while their own code (GoogleTest's macros above all) costs twice as much to
# compile at -O2 as at -O0 and gains nothing from it.
set(KV_TEST_PROGRAM_FLAGS "" CACHE STRING "Compile flags of the test programs' own code, after the build type's")

# The headers every test file reads, precompiled once for all test programs that share the flags.
set(KV_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>)

function(kv_test_pch_target)
  if(TARGET kv_test_pch)
    return()
  endif()
  set(anchor ${CMAKE_BINARY_DIR}/kv_test_pch.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Anchor of the tests' shared precompiled header.\n")
  endif()
  add_library(kv_test_pch OBJECT ${anchor})
  set_target_properties(kv_test_pch PROPERTIES KV_TEST_PROGRAM ON)
  target_link_libraries(kv_test_pch PRIVATE kv_options GTest::gtest GTest::gmock)
  target_compile_options(kv_test_pch PRIVATE ${KV_TEST_CODE_MODEL} ${KV_TEST_PROGRAM_FLAGS})
  target_precompile_headers(kv_test_pch PRIVATE ${KV_TEST_PCH_HEADERS})
endfunction()

# The environment every test program runs in: Qt without a display, one locale, and a fontconfig
# configuration that shows only the fonts the install step brings, so that other fonts on a machine
# change no measured text or compared pixel.
set(KV_TEST_FONT_CACHE ${PROJECT_BINARY_DIR}/tests/fontconfig-cache)
if(KV_BUILD_TESTS)
  configure_file(${PROJECT_SOURCE_DIR}/tests/fonts/fonts.conf.in ${PROJECT_BINARY_DIR}/tests/fonts.conf @ONLY)
endif()
set(KV_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;FONTCONFIG_FILE=${PROJECT_BINARY_DIR}/tests/fonts.conf")
# Suites that measure text through Qt pin its DPI; Qt's font lookup leaves fontconfig's cache for the
# leak checker.
set(KV_QT_TEST_ENVIRONMENT
    "${KV_TEST_ENVIRONMENT};QT_FONT_DPI=96;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/fontconfig_leaks.supp")

# kv_test_suite(<folder> DEPENDS ... [OWN_PCH] [QT_FONTS]): one test executable per library, made of every .cpp
# below tests/<folder>, run by CTest as one test. It reuses the shared precompiled header; a suite
# whose compile flags differ from the plain tests' (another -f option, say, from a library it links)
# passes OWN_PCH to precompile its own copy (clang refuses a header built with other flags; gcc
# falls back to reading the headers and says so through -Winvalid-pch). QT_FONTS runs it in
# KV_QT_TEST_ENVIRONMENT. NO_TEST leaves the CTest tests to the folder (the user paths run a test a folder).
function(kv_test_suite folder)
  cmake_parse_arguments(ARG "OWN_PCH;QT_FONTS;NO_TEST" "" "DEPENDS" ${ARGN})
  set(target ${folder}_tests)
  kv_folder_sources(sources)
  if(NOT sources)
    return()
  endif()
  # A build that runs only some suites (KV_TEST_SUITES) leaves the others out of its default target.
  if(KV_TEST_SUITES AND NOT folder IN_LIST KV_TEST_SUITES)
    add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    set(ARG_NO_TEST ON)
  else()
    add_executable(${target} ${sources})
  endif()
  set_target_properties(${target} PROPERTIES KV_TEST_PROGRAM ON)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  kv_unity_batches(${target})
  target_compile_options(${target} PRIVATE ${KV_TEST_CODE_MODEL} ${KV_TEST_PROGRAM_FLAGS})
  if(KV_PCH)
    target_compile_options(${target} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
    if(ARG_OWN_PCH)
      target_precompile_headers(${target} PRIVATE ${KV_TEST_PCH_HEADERS})
    else()
      kv_test_pch_target()
      target_precompile_headers(${target} REUSE_FROM kv_test_pch)
    endif()
  endif()
  if(ARG_NO_TEST)
    return()
  endif()
  add_test(NAME ${folder} COMMAND ${target})
  if(ARG_QT_FONTS)
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "${KV_QT_TEST_ENVIRONMENT}")
  else()
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "${KV_TEST_ENVIRONMENT}")
  endif()
endfunction()

# kv_fuzzer(<name> SOURCE <file> CORPUS <folder> DEPENDS ... [SECONDS <n>] [ARGS ...]): a libFuzzer
# target run by CTest for a bounded time (SECONDS, 2 unless given) over a fresh copy of its seed
# corpus (extra libFuzzer options in ARGS). The test run replays the seeds and searches briefly;
# KV_FUZZ_SECONDS in the environment gives every target a longer search.
function(kv_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;SECONDS" "DEPENDS;ARGS" ${ARGN})
  # Two seconds of search beside the full replay of the seeds: the test run looks for what a
  # change broke; the long searches are KV_FUZZ_SECONDS's.
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 2)
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}>
                   ${ARG_CORPUS} ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus ${ARG_SECONDS} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_benchmark(<name> SOURCES ... DEPENDS ...): a Google Benchmark program, built but never run as a test.
function(kv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark_main)
endfunction()
