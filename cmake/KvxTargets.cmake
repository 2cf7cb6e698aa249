# Helpers that keep every library, test, benchmark and fuzzer declared the same way.

# Precompiled for every library and test: the standard library and Qt Core.
set(KVX_PCH_HEADERS
  <algorithm> <cstdint> <map> <memory> <optional> <string> <string_view> <vector>
  <QList> <QString> <QStringList>)

# kvx_add_library(<folder-name> SOURCES ... [DEPS ...])
# Builds the static library kvx_<name> from one folder of src/; includes are rooted at src/.
function(kvx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(kvx_${name} STATIC ${ARG_SOURCES})
  target_include_directories(kvx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kvx_${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(kvx_${name} PRIVATE ${KVX_PCH_HEADERS})
endfunction()

# kvx_add_test(<name> SOURCES ... [DEPS ...] [GUI])
# One GoogleTest executable per library; every test process gets a fresh KVX_HOME from the
# shared test main, and GUI tests run on the offscreen platform.
function(kvx_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE kvx_test_gui_main)
  else()
    target_link_libraries(${name} PRIVATE kvx_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${KVX_PCH_HEADERS})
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
