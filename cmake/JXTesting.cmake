# Test programs: GoogleTest built with the cross toolchain, run by ctest under Wine.

set(JX_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/JXSuiteTests.cmake)
set(JX_TEST_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-null)
# Each test's own working folder and Wine log (see wine-run.in).
set(JX_TEST_RUNS ${CMAKE_BINARY_DIR}/test-runs)
# The printing tests' private print server (tools/printer-rig, started by a ctest fixture).
set(JX_PRINTER_RIG_SOCKET ${CMAKE_BINARY_DIR}/printer-rig/cups.sock)
# Every test of a run needs that server up, not only the printing ones: the
# first Wine process of a server that loads the spooler drops the prefix's
# printers it cannot find, and no later process adds them again while one that
# loaded the spooler lives. So no test starts before the server, and it stops
# after the last.
set(JX_TEST_NEEDS_PRINT_SERVER FIXTURES_REQUIRED printer_rig)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Support sources of the tests (kits, drivers, sample programs: every source
# that is not itself a "...Test.cpp") are compiled once, however many test
# programs take them: the first program to name one makes an object library of
# it, with that program's settings, and the later ones link its object.
function(jx_split_test_kits own_out kits_out)
  cmake_parse_arguments(K "" "FOR" "LIBS" ${ARGN})
  get_property(dir_includes DIRECTORY PROPERTY INCLUDE_DIRECTORIES)
  get_property(dir_definitions DIRECTORY PROPERTY COMPILE_DEFINITIONS)
  set(own)
  set(kits)
  foreach(source ${K_UNPARSED_ARGUMENTS})
    get_filename_component(path ${source} ABSOLUTE)
    if(NOT path MATCHES "\\.cpp$" OR path MATCHES "Test\\.cpp$")
      list(APPEND own ${source})
      continue()
    endif()
    string(MD5 key "${path}|${dir_includes}|${dir_definitions}")
    get_property(kit GLOBAL PROPERTY "JX_TEST_KIT_${key}")
    if(NOT kit)
      get_filename_component(base ${path} NAME_WE)
      string(SUBSTRING ${key} 0 8 short)
      set(kit "jx_kit_${base}_${short}")
      add_library(${kit} OBJECT ${path})
      target_link_libraries(${kit} PRIVATE ${K_LIBS} jx_test_support GTest::gmock)
      # Folders the program adds after this call count too.
      target_include_directories(${kit} PRIVATE $<TARGET_PROPERTY:${K_FOR},INCLUDE_DIRECTORIES>)
      set_target_properties(${kit} PROPERTIES JX_TEST_CODE ON)
      set_property(GLOBAL PROPERTY "JX_TEST_KIT_${key}" ${kit})
    endif()
    list(APPEND kits ${kit})
  endforeach()
  set(${own_out} ${own} PARENT_SCOPE)
  set(${kits_out} ${kits} PARENT_SCOPE)
endfunction()

# One ctest test per test suite of a program, found when ctest starts (the
# program is listed again whenever it is newer than the last listing); see
# JXSuiteTests.cmake. Each suite runs in a working folder of its own (wine-run).
function(jx_add_suite_tests name)
  cmake_parse_arguments(S "" "" "PROPERTIES;LOCK;EACH_TEST" ${ARGN})
  get_target_property(emulator ${name} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    set(emulator)
  endif()
  # A program run beside a private directory (tools/with-directory) gets a
  # fresh one for each test: its tests change what the directory holds.
  set(each ${S_EACH_TEST})
  if(emulator MATCHES "with-directory")
    set(each ALL)
  endif()
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake
       CONTENT "set(JX_SUITE_SETTINGS [==[${base}_include.cmake]==])
set(JX_SUITE_EXE [==[$<TARGET_FILE:${name}>]==])
set(JX_SUITE_EMULATOR [==[${emulator}]==])
set(JX_SUITE_DIR [==[${CMAKE_BINARY_DIR}/bin]==])
set(JX_SUITE_CTEST_FILE [==[${base}.cmake]==])
set(JX_SUITE_PROPERTIES [==[${S_PROPERTIES}]==])
set(JX_SUITE_LOCK [==[${S_LOCK}]==])
set(JX_SUITE_EACH [==[${each}]==])
include([==[${JX_SUITE_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# jx_add_test(<name> SOURCES ... LIBS ... [RESOURCES <object library>...]
#             [LOCK <resource>...] [PROPERTIES <test property> <value>...]
#             [EACH_TEST <suite>...])
# Every test program gets the shared test main (seams answered, assertions caught)
# and the editor's resources unless NO_EDITOR_RESOURCES is given. Tests run in
# parallel in one Wine prefix: those that change what the prefix shares (the
# product's registry key, fixed folders on drive C:) name it in LOCK. The
# tests of a suite share one process; a suite named in EACH_TEST, whose tests
# leave state behind that the next one must not meet (a private directory
# changed, a print job), gives each test a process of its own.
function(jx_add_test name)
  cmake_parse_arguments(T "NO_EDITOR_RESOURCES" "" "SOURCES;LIBS;RESOURCES;PROPERTIES;LOCK;EACH_TEST" ${ARGN})
  jx_split_test_kits(own kits ${T_SOURCES} LIBS ${T_LIBS} FOR ${name})
  add_executable(${name} ${own})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${kits} jx_test_support GTest::gmock)
  set_target_properties(${name} PROPERTIES JX_TEST_CODE ON)
  if(NOT T_NO_EDITOR_RESOURCES AND TARGET editor_resources)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:editor_resources>)
  endif()
  foreach(res ${T_RESOURCES})
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${res}>)
  endforeach()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(props ${JX_TEST_NEEDS_PRINT_SERVER})
  list(APPEND props ${T_PROPERTIES})
  jx_add_suite_tests(${name} PROPERTIES ${props} LOCK ${T_LOCK} EACH_TEST ${T_EACH_TEST})
endfunction()
