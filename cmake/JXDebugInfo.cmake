# A shipped program or library keeps its debug information in a file of its
# own beside it (<name>.debug, which debuggers find through the image's debug
# link). Wine maps every section of an image when it loads it, and the debug
# sections are most of the editor and its libraries: starting the editor with
# them took 10 ms longer on an idle machine and up to 140 ms on a busy one.
function(jx_separate_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
                     COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
                             $<TARGET_FILE:${target}>
                     VERBATIM)
endfunction()
