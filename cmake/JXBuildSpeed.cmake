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
# (which still drives the flow warnings) and no debug information. A test
# file compiled in a batch is an included file to the compiler, which then
# warns of every fixture in an unnamed namespace that a test derives from.
set(JX_TEST_COMPILE_OPTIONS -Og -g0 -Wno-subobject-linkage)

# Loading the precompiled header and the project's own headers still costs
# seconds for each file compiled, so the sources of a target are compiled in
# batches of this many, one compiler run per batch. 0 or 1 compiles each
# source alone (for a developer who wants the finest rebuilds).
set(JX_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one compiler run")

# Files compiled alone: those whose file-local names (helpers in an unnamed
# namespace, a type a test file declares for itself) meet those of another
# file of their target in one batch, and a library's main, which a program with a main of its own
# must not take in with the batch it needs. A source that several targets
# compile is compiled alone too (jx_unity_build), or a program taking both
# libraries' batches would have it twice. Paths from the top of the tree.
set(JX_UNITY_ALONE
    client/admin/CAOS.cpp
    editor/diagram/canvas/LineObjects.cpp
    editor/diagram/objects/PowerBlockGotos.cpp
    editor/diagram/objects/PowerBlockOutputs.cpp
    editor/diagram/programfile/IDIndex.cpp
    editor/diagram/programfile/LegacyRecords.cpp
    editor/foundation/Brushes.cpp
    editor/foundation/Fonts.cpp
    editor/frame/FrameViewCommands.cpp
    editor/frame/dialogs/SaveProgramDialog.cpp
    editor/frame/dialogs/TScaleDialog.cpp
    editor/records/JXSoftRecSet.cpp
    editor/records/JXStatementFactory.cpp
    editor/records/JXVirtualField.cpp
    editor/records/dialogs/JXSoftGroupVoiceFaxEditor.cpp
    editor/records/dialogs/JXSoftGroupVoiceFaxPicker.cpp
    editor/records/dialogs/JXSoftPlainCtrl.cpp
    editor/session/JXWinAppItemClipboard.cpp
    editor/session/JXWinAppItems.cpp
    platform/jxqplapp/exports/SettingsExports.cpp
    platform/servercom/LDAPBean.cpp
    tests/editor/diagram/canvas/CanvasPaintTest.cpp
    tests/editor/diagram/programfile/ModelOnlyImportTest.cpp
    tests/editor/diagram/routing/GotoDetourRouteTest.cpp
    tests/editor/diagram/windows/PageWindowTest.cpp
    tests/editor/foundation/ImageListTest.cpp
    tests/editor/foundation/NamedResourcesTest.cpp
    tests/editor/frame/dialogs/ConflictResolveTest.cpp
    tests/editor/records/dialogs/ApplFileListTest.cpp
    tests/editor/records/powerblock/PastedSettingsTest.cpp
    tests/editor/records/powerblock/PowerBlockSheetsTest.cpp
    tests/editor/records/powerblock/PowerBlockValuesTest.cpp
    tests/editor/session/SavedWorkServerTest.cpp
    tests/editor/session/ServerEditor.cpp
    tests/platform/jxqplapp/NotificationTest.cpp
    tests/platform/owl/ApplicationTest.cpp
    tests/support/TestMain.cpp
    wizard/pages/AddressPage.cpp
    wizard/pages/NamePage.cpp
    wizard/pages/SslPage.cpp)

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

# A target's C++ sources as absolute paths.
function(jx_cpp_sources target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(paths)
  foreach(s ${sources})
    if(s MATCHES "^\\$<" OR NOT s MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${s} ABSOLUTE BASE_DIR ${dir})
    list(APPEND paths ${path})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Sources that more than one target compiles.
function(jx_shared_sources targets out)
  set(seen)
  set(shared)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    jx_cpp_sources(${t} paths)
    foreach(path ${paths})
      if(path IN_LIST seen)
        list(APPEND shared ${path})
      else()
        list(APPEND seen ${path})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES shared)
  set(${out} ${shared} PARENT_SCOPE)
endfunction()

function(jx_unity_build target shared)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${JX_UNITY_BATCH})
  jx_cpp_sources(${target} paths)
  foreach(path ${paths})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(relative IN_LIST JX_UNITY_ALONE OR path IN_LIST shared)
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Called once at the end of the top folder, when every target exists.
function(jx_apply_build_speed)
  jx_pch_host(jx_pch_product HEADERS ${JX_PCH_HEADERS})
  if(TARGET GTest::gmock)
    jx_pch_host(jx_pch_tests HEADERS ${JX_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>
                OPTIONS ${JX_TEST_COMPILE_OPTIONS} LIBS GTest::gmock)
  endif()
  jx_collect_targets(${CMAKE_SOURCE_DIR} targets)
  jx_shared_sources("${targets}" shared)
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
    if(JX_UNITY_BATCH GREATER 1)
      jx_unity_build(${t} "${shared}")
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
