# Debian's framework sources carry no zlib, libpng or libjpeg of their own. For Windows, zlib comes
# from Debian's MinGW package and libpng and libjpeg from scripts/build-windows, which cross-builds
# them from Debian's sources (TORVELLE_WINDOWS_LIBRARIES). FLAC and Ogg Vorbis have no MinGW build
# here, so the Windows build reads and writes WAV and AIFF only.
set(TORVELLE_WINDOWS_LIBRARIES "" CACHE PATH "Prefix of the cross-built libpng and libjpeg")

set(ZLIB_USE_STATIC_LIBS ON) # linked in, like the compiler's runtime
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
set(TORVELLE_SYSTEM_LIBRARIES PNG::PNG JPEG::JPEG ZLIB::ZLIB)
set(TORVELLE_PLATFORM_DEFINITIONS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
