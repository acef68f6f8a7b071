# Cross toolchain: 32-bit Windows with the posix-thread mingw-w64 compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(JX_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER ${JX_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JX_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${JX_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${JX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# No compiler runtime DLL has to be found next to our binaries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
