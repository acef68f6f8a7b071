# The system DLLs that the editor needs only after its first frame is painted
# (file and print dialogs, printing, the shell, COM, crypto, sockets) are
# loaded on the first call into them, which spares the start-up their loading.
# Modules link jx_delayed_<name> in place of <name>; a module that imported
# one of these DLLs the ordinary way would load it at start again.
set(JX_DELAYED_DLLS comdlg32 winspool shell32 ole32 oleaut32 crypt32 ws2_32)

find_program(JX_NM ${JX_TRIPLE}-nm REQUIRED)
find_program(JX_DLLTOOL ${JX_TRIPLE}-dlltool REQUIRED)

# 32-bit symbols carry a leading underscore.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(JX_DELAY_DECORATED ON)
  set(JX_DELAY_HOOK_SYMBOL ___pfnDliFailureHook2)
else()
  set(JX_DELAY_DECORATED OFF)
  set(JX_DELAY_HOOK_SYMBOL __pfnDliFailureHook2)
endif()

set(JX_DELAY_DIR ${CMAKE_BINARY_DIR}/delayimp)

# jx_delayed_<name> from the import library of <name>; extra arguments are
# what the making of the delay-import library waits for.
function(jx_add_delayed name import)
  set(output ${JX_DELAY_DIR}/lib${name}_delayed.a)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DNM=${JX_NM} -DDLLTOOL=${JX_DLLTOOL} -DIMPORT_LIBRARY=${import}
            -DDEF_FILE=${JX_DELAY_DIR}/${name}.def -DOUTPUT=${output} -DDECORATED=${JX_DELAY_DECORATED}
            -P ${JX_DELAY_IMPORT_SCRIPT}
    DEPENDS ${ARGN} ${JX_DELAY_IMPORT_SCRIPT}
    COMMENT "Delay-import library for ${name}")
  add_custom_target(jx_delayed_${name}_library DEPENDS ${output})
  add_library(jx_delayed_${name} INTERFACE)
  add_dependencies(jx_delayed_${name} jx_delayed_${name}_library)
  # The failure hook must be pulled from its archive before the runtime's
  # empty default is.
  target_link_libraries(jx_delayed_${name} INTERFACE ${output} jx_delayload)
  target_link_options(jx_delayed_${name} INTERFACE "LINKER:--undefined=${JX_DELAY_HOOK_SYMBOL}")
endfunction()

set(JX_DELAY_IMPORT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/JXDelayImport.cmake)
foreach(name IN LISTS JX_DELAYED_DLLS)
  set(import /usr/${JX_TRIPLE}/lib/lib${name}.a)
  if(NOT EXISTS ${import})
    message(FATAL_ERROR "the toolchain has no import library ${import}")
  endif()
  jx_add_delayed(${name} ${import} ${import})
endforeach()

# One of our own DLLs, delay-loaded by a module that calls it only for a
# feature used after start-up; the DLL still lies beside the program.
function(jx_add_delayed_own_dll target)
  jx_add_delayed(${target} $<TARGET_LINKER_FILE:${target}> ${target})
  target_include_directories(jx_delayed_${target} INTERFACE $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()
