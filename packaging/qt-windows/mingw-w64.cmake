# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model, which
# std::thread and the Qt build need). Used for Qt itself and for Velaskanter's Windows build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VK_MINGW_ZIEL x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${VK_MINGW_ZIEL}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${VK_MINGW_ZIEL}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${VK_MINGW_ZIEL}-windres)

# Libraries, headers and packages come from the mingw tree (and from a Qt for Windows named in
# VK_QT_WINDOWS); programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VK_MINGW_ZIEL})
if(VK_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VK_QT_WINDOWS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VK_QT_WINDOWS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
