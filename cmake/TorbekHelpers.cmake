# torbek_add_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
function(torbek_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# torbek_add_test(name SOURCES ... [LIBS ...]): one GoogleTest program, its cases registered with CTest.
function(torbek_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The optimised build compiles the tests only to prove they build there too; they run in the sanitizer
  # build. Light optimisation keeps the flow-based warnings at a fraction of the -O3 compile time.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TORBEK_SOURCE_DIR=${CMAKE_SOURCE_DIR}\\;TORBEK_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# torbek_add_benchmark(name SOURCES ... [LIBS ...]): one Google Benchmark program under bench/.
function(torbek_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
