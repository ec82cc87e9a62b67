# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix
# threads flavour, which the C++ standard library's threads need), the
# programs run through Wine (tests/windows/wine sets up its prefix).
# TELLWICK_WINDOWS_DEPS: where tools/windows installed zlib, libpng and
# freeglut, built from Debian's sources for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIPLET}-windres)
set(CMAKE_AR /usr/bin/${TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${TRIPLET}-ranlib CACHE FILEPATH "")

set(TELLWICK_WINDOWS_DEPS "" CACHE PATH "zlib, libpng and freeglut built for Windows")
# Ours first: Debian's Wine brings a zlib of its own for mingw-w64.
set(CMAKE_FIND_ROOT_PATH ${TELLWICK_WINDOWS_DEPS} /usr/${TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Linux machine's pkg-config would name its own libraries.
set(PKG_CONFIG_EXECUTABLE "" CACHE FILEPATH "")

get_filename_component(TELLWICK_TOP ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
# One exe that needs no DLL beyond Windows' own, stripped, with no build time
# or build path in it, so that two builds give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_C_FLAGS_INIT "-ffile-prefix-map=${TELLWICK_TOP}=.")
set(CMAKE_CXX_FLAGS_INIT "-ffile-prefix-map=${TELLWICK_TOP}=.")
set(CMAKE_CROSSCOMPILING_EMULATOR ${TELLWICK_TOP}/tests/windows/wine)
