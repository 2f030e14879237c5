# velmora_library(<target> [DEPS <libs>...] [TEST_DEPS <libs>...])
#
# One library per folder: every *.cpp of the calling folder except *_test.cpp goes into
# <target>; every *_test.cpp (but in the fuzz build) goes into the test executable <target>_tests, which links
# GoogleTest, the test support library and <target>. Tests are registered with CTest one
# test case at a time so that ctest can run them in parallel.
function(velmora_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources)
  set(test_sources)
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  if(lib_sources)
    add_library(${target} STATIC ${lib_sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  # The fuzz build (VELMORA_FUZZ) makes the libraries alone.
  if(test_sources AND NOT VELMORA_FUZZ)
    add_executable(${target}_tests ${test_sources})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    if(NOT target STREQUAL "velmora_testing")
      target_link_libraries(${target}_tests PRIVATE velmora_testing)
    endif()
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120)
  endif()
endfunction()
