# Run by ctest (see jx_add_suite_tests in JXTesting.cmake): lists the tests of
# one program and adds one ctest test per test suite, which runs the suite's
# tests in one Wine process. Starting a Wine process costs far more than most
# tests do, so a process per test made the run several times longer.
#
# Given: JX_SUITE_SETTINGS (the file that gives these), JX_SUITE_EXE,
# JX_SUITE_EMULATOR, JX_SUITE_DIR, JX_SUITE_CTEST_FILE, JX_SUITE_PROPERTIES
# (name/value pairs), JX_SUITE_LOCK, JX_SUITE_EACH (suites whose tests each
# get a process of their own, or ALL).

function(jx_suite_quote value out)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(jx_write_suite_tests)
  if(NOT EXISTS "${JX_SUITE_EXE}")
    message(FATAL_ERROR "test program ${JX_SUITE_EXE} is missing: build it first")
  endif()
  execute_process(COMMAND ${JX_SUITE_EMULATOR} "${JX_SUITE_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${JX_SUITE_DIR}"
                  TIMEOUT 120
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${JX_SUITE_EXE} failed (${status}):\n${listing}\n${errors}")
  endif()

  # A suite line ends with a dot (a comment on a typed suite may follow); its
  # tests are the indented lines below it.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
      set(tests_${suite})
    elseif(suite AND line MATCHES "^  ([^ #][^ ]*)")
      math(EXPR count_${suite} "${count_${suite}} + 1")
      list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  # Locks given as a property join those given as LOCK.
  set(locks ${JX_SUITE_LOCK})
  set(props)
  list(LENGTH JX_SUITE_PROPERTIES n)
  set(i 0)
  while(i LESS n)
    list(GET JX_SUITE_PROPERTIES ${i} key)
    math(EXPR j "${i} + 1")
    list(GET JX_SUITE_PROPERTIES ${j} value)
    if(key STREQUAL "RESOURCE_LOCK")
      list(APPEND locks ${value})
    else()
      jx_suite_quote("${value}" quoted)
      string(APPEND props " ${key} ${quoted}")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  list(REMOVE_DUPLICATES locks)

  set(command)
  foreach(part IN LISTS JX_SUITE_EMULATOR)
    jx_suite_quote("${part}" quoted)
    string(APPEND command " ${quoted}")
  endforeach()
  jx_suite_quote("${JX_SUITE_EXE}" exe)
  jx_suite_quote("${JX_SUITE_DIR}" dir)

  set(script "")
  foreach(suite IN LISTS suites)
    set(count ${count_${suite}})
    if(count EQUAL 0 OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    # A hang still ends; a long suite gets the time its tests need. Suites
    # that share a lock run one after another, so they start first.
    list(FIND JX_SUITE_EACH "${suite}" each)
    if(JX_SUITE_EACH STREQUAL "ALL" OR NOT each EQUAL -1)
      set(names)
      foreach(test IN LISTS tests_${suite})
        list(APPEND names "${suite}.${test}")
      endforeach()
      set(count 1)
    else()
      set(names "${suite}")
    endif()
    math(EXPR timeout "120 + 15 * ${count}")
    set(cost ${count})
    if(locks)
      math(EXPR cost "${count} * 10")
    endif()
    foreach(test IN LISTS names)
      jx_suite_quote("${test}" name)
      if(test STREQUAL suite)
        jx_suite_quote("--gtest_filter=${suite}.*" filter)
      else()
        jx_suite_quote("--gtest_filter=${test}" filter)
      endif()
      string(APPEND script "add_test(${name}${command} ${exe} ${filter})\n")
      string(APPEND script "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${dir} TIMEOUT ${timeout}"
                           " COST ${cost}${props}")
      if(locks)
        jx_suite_quote("${locks}" quoted)
        string(APPEND script " RESOURCE_LOCK ${quoted}")
      endif()
      string(APPEND script ")\n")
    endforeach()
  endforeach()
  file(WRITE "${JX_SUITE_CTEST_FILE}" "${script}")
endfunction()

# Listed again when the program, its settings or this script changed.
if(NOT EXISTS "${JX_SUITE_CTEST_FILE}"
   OR "${JX_SUITE_EXE}" IS_NEWER_THAN "${JX_SUITE_CTEST_FILE}"
   OR "${JX_SUITE_SETTINGS}" IS_NEWER_THAN "${JX_SUITE_CTEST_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${JX_SUITE_CTEST_FILE}")
  jx_write_suite_tests()
endif()
include("${JX_SUITE_CTEST_FILE}")
