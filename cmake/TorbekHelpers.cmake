# Shared precompiled headers in the sanitizer build: the standard library and JSON (and GoogleTest for the
# tests) are parsed once per build rather than once per batch of files. The helpers below note which
# header a target wants; torbek_apply_pch(), called once every folder is read, sets them up. GCC checks
# that the header fits each file that uses it and warns, which -Werror makes an error, so a target that
# takes SDL's compile flags (they define _DEFAULT_SOURCE) or sets DISABLE_PRECOMPILE_HEADERS builds without.
set(TORBEK_PCH_UNFIT PkgConfig::SDL2)

# _torbek_flags_come_from(target libs out): whether any of libs passes its compile flags on to target.
function(_torbek_flags_come_from target libs out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue lib)
    # A static library's private links reach its users as link-only entries, without flags.
    if(lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    list(APPEND seen "${lib}")
    if(lib IN_LIST libs)
      set(found TRUE)
      break()
    endif()
    if(TARGET ${lib})
      get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND queue ${more})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_torbek_want_pch target owner)
  set_property(TARGET ${target} PROPERTY TORBEK_PCH_OWNER ${owner})
  set_property(GLOBAL APPEND PROPERTY TORBEK_PCH_TARGETS ${target})
endfunction()

function(torbek_apply_pch)
  # The optimised build goes without. More headers in a file move GCC's -O3 inlining, so the game's
  # measured code would change (and GCC 12 then reports overflows in std::string that cannot happen);
  # and every file, the tests' too, is compiled there once without the header's includes.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  add_library(torbek_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp)
  target_link_libraries(torbek_pch PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(torbek_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/library_pch.h)
  add_library(torbek_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch_owner.cpp)
  target_link_libraries(torbek_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_precompile_headers(torbek_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.h)
  get_property(targets GLOBAL PROPERTY TORBEK_PCH_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    _torbek_flags_come_from(${target} "${TORBEK_PCH_UNFIT}" unfit)
    # Options of its own (another optimisation level) would not match the header either.
    get_target_property(owner ${target} TORBEK_PCH_OWNER)
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(owner_options ${owner} COMPILE_OPTIONS)
    if(NOT disabled AND NOT unfit AND "${options}" STREQUAL "${owner_options}")
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()

# torbek_add_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
function(torbek_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  _torbek_want_pch(${name} torbek_pch)
endfunction()

# torbek_add_test(name SOURCES ... [LIBS ...]): one GoogleTest program, its cases registered with CTest.
function(torbek_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The optimised build compiles the tests only to prove they build there too; they run in the sanitizer
  # build. -Og keeps the flow-based warnings (uninitialised values) at a fraction of the -O3 compile time,
  # and a tenth less than -O1.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  _torbek_want_pch(${name} torbek_test_pch)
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
  _torbek_want_pch(${name} torbek_pch)
endfunction()
