# Cross build for 64-bit Windows with mingw-w64 (the -posix thread model, so
# std::thread and std::mutex work without extra libraries). Test programs run
# under wine on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ARRASTO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ARRASTO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARRASTO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ARRASTO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ARRASTO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program is one self-contained .exe: the C and C++ runtimes and
# winpthread linked in, so wine (or a plain Windows) needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows programs built here (unit tests, the program under its end-to-end
# tests) run through wine, quietly. The UTF-8 C locale pins wine's ANSI code
# page to Windows-1252 and lets it store "ó" in Linux file names (as UTF-8);
# under the plain C locale such a name cannot be created at all.
find_program(ARRASTO_WINE_LOADER NAMES wine64 wine
             PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine NO_DEFAULT_PATH)
if(NOT ARRASTO_WINE_LOADER)
  find_program(ARRASTO_WINE_LOADER NAMES wine64 wine)
endif()
if(ARRASTO_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all LC_ALL=C.UTF-8 ${ARRASTO_WINE_LOADER})
endif()
