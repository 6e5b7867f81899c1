# Helpers that keep every folder's CMakeLists to a line or two.
# A library is every .cpp of its folder (subfolders included).

set(ZELVAR_SRC_ROOT ${PROJECT_SOURCE_DIR}/src)

# zelvar_library(NAME DIR dir [DEPS targets...])
function(zelvar_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ZELVAR_SRC_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zelvar_tests(NAME DIR dir [DEPS targets...]) — one GoogleTest binary per folder.
function(zelvar_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${ZELVAR_SRC_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZELVAR_TEST_DATA=${PROJECT_SOURCE_DIR}/data")
endfunction()

# zelvar_bench(NAME SOURCES... DEPS targets...)
function(zelvar_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${ZELVAR_SRC_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
