# Helpers that keep every library, test, benchmark and fuzzer declared the same way.

# Two precompiled headers serve the whole build, each compiled once and reused by every
# target of its kind: one for the libraries (the standard library and Qt Core) and one for
# the tests (that and GoogleTest). A header per target would cost every target a compile of
# several seconds and a file of about 100 MB. A donor is an empty object library with the
# same flags as the targets that reuse its header.
set(KVX_PCH_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <QList> <QString> <QStringList>)
set(KVX_TEST_PCH_HEADERS ${KVX_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# kvx_add_precompiled_header(<donor> HEADERS ... DEPS ...)
function(kvx_add_precompiled_header donor)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${donor}.cpp
    CONTENT "// Compiled only for its precompiled header.\n")
  add_library(${donor} OBJECT ${CMAKE_BINARY_DIR}/${donor}.cpp)
  target_link_libraries(${donor} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${donor} PRIVATE ${ARG_HEADERS})
endfunction()

kvx_add_precompiled_header(kvx_pch HEADERS ${KVX_PCH_HEADERS} DEPS Qt6::Core)

# kvx_add_library(<folder-name> SOURCES ... [DEPS ...])
# Builds the static library kvx_<name> from one folder of src/; includes are rooted at src/.
function(kvx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(kvx_${name} STATIC ${ARG_SOURCES})
  target_include_directories(kvx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kvx_${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(kvx_${name} REUSE_FROM kvx_pch)
  # Library sources are compiled eight to a compiler run as the test sources are, in every
  # build, so that file-local names of two sources that clash in one batch fail at once.
  set_target_properties(kvx_${name} PROPERTIES UNITY_BUILD ${KVX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# kvx_add_test(<name> [MOC] SOURCES ... [DEPS ...] [GUI])
# One GoogleTest executable per library; every test process gets a fresh KVX_HOME from the
# shared test main, and GUI tests run on the offscreen platform. MOC runs moc on the sources,
# for a program that declares Qt meta-objects (Q_OBJECT).
function(kvx_add_test name)
  cmake_parse_arguments(ARG "GUI;MOC" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ${ARG_MOC})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE kvx_test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE kvx_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM kvx_test_pch)
  # The tests read the program's shipped files where the build puts them, beside the program.
  add_dependencies(${name} kvx)
  # Test sources are compiled sixteen to a compiler run: most of a test compile is parsing the
  # Qt, GoogleTest and project headers that the files of one program share, which a batch of
  # sixteen does half as often as one of eight. Every build does so, so that helpers of two
  # test files that clash in one batch fail in the developer's own build and not first in CI.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KVX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 16)
  # In a batch every test source is an included file, so GCC takes each fixture declared in an
  # anonymous namespace for one used by a header and warns about it on every test.
  if(KVX_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kvx_add_benchmark(<name> SOURCES ... [DEPS ...])
function(kvx_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kvx_add_fuzzer(<name> SOURCES ... [DEPS ...]): a libFuzzer harness (clang, -DKVX_FUZZ=ON).
function(kvx_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
