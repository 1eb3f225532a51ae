# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC, in its POSIX thread flavour
# (the one with std::thread and std::mutex), e.g.
#   cmake -S . -B build-windows --toolchain cmake/MinGwW64Toolchain.cmake
# The framework's module sources and its code generator juceaide still come from the host's
# Debian packages: juceaide only runs at build time, so the host's Linux copy serves.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TORVELLE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORVELLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORVELLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TORVELLE_MINGW_TRIPLE}-windres)

# Windows libraries from the MinGW-w64 packages, plus the ones scripts/build-windows cross-builds
# from Debian's sources into TORVELLE_WINDOWS_LIBRARIES.
set(CMAKE_FIND_ROOT_PATH /usr/${TORVELLE_MINGW_TRIPLE} ${TORVELLE_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TORVELLE_WINDOWS_LIBRARIES)

set(JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "The host's JUCE package")

# The compiler's own runtime (libstdc++, libgcc, winpthread) is linked in, so the programs and
# plug-ins need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
