# Most of a file's compile time is parsing the Windows, standard library and
# GoogleTest headers again. Every C++ target of the tree reuses one
# precompiled header of them: one for the product's code, one for the tests'.
# GCC takes a precompiled header only when it was made with the same flags,
# so each is made by a small host target compiled as its users are.
# winsock2.h comes before windows.h, which would take the older socket header.

set(JX_PCH_HEADERS
    <winsock2.h>
    <windows.h>
    <commctrl.h>
    <algorithm>
    <cstdint>
    <cstdio>
    <cstdlib>
    <cstring>
    <functional>
    <map>
    <memory>
    <new>
    <set>
    <string>
    <vector>)

# Test code is compiled for checking, not for shipping: light optimisation
# (which still drives the flow warnings) and no debug information.
set(JX_TEST_COMPILE_OPTIONS -Og -g0)

set(JX_PCH_HOST_SOURCE ${CMAKE_CURRENT_LIST_DIR}/pch/PchHost.cpp)

function(jx_pch_host name)
  cmake_parse_arguments(H "" "" "HEADERS;OPTIONS;LIBS" ${ARGN})
  add_library(${name} STATIC ${JX_PCH_HOST_SOURCE})
  set(headers)
  foreach(h ${H_HEADERS})
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
  target_precompile_headers(${name} PRIVATE ${headers})
  if(H_OPTIONS)
    target_compile_options(${name} PRIVATE ${H_OPTIONS})
  endif()
  if(H_LIBS)
    target_link_libraries(${name} PRIVATE ${H_LIBS})
  endif()
endfunction()

# Every target defined in a folder and the folders below it.
function(jx_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    jx_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(jx_target_has_cxx target out)
  get_target_property(sources ${target} SOURCES)
  set(found OFF)
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      set(found ON)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once at the end of the top folder, when every target exists.
function(jx_apply_build_speed)
  jx_pch_host(jx_pch_product HEADERS ${JX_PCH_HEADERS})
  if(TARGET GTest::gmock)
    jx_pch_host(jx_pch_tests HEADERS ${JX_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>
                OPTIONS ${JX_TEST_COMPILE_OPTIONS} LIBS GTest::gmock)
  endif()
  jx_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    if(t STREQUAL "jx_pch_product" OR t STREQUAL "jx_pch_tests")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    jx_target_has_cxx(${t} has_cxx)
    if(NOT has_cxx)
      continue()
    endif()
    get_target_property(test_code ${t} JX_TEST_CODE)
    if(test_code AND TARGET jx_pch_tests)
      # Test programs and their kits; what they link from the product keeps
      # the product's flags, and benchmarks keep them too.
      target_compile_options(${t} PRIVATE ${JX_TEST_COMPILE_OPTIONS})
      target_precompile_headers(${t} REUSE_FROM jx_pch_tests)
    else()
      target_precompile_headers(${t} REUSE_FROM jx_pch_product)
    endif()
  endforeach()
endfunction()
