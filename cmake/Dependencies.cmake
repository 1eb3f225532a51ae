# JUCE from the system packages, plus the libraries Debian's JUCE build expects us to link.
find_package(JUCE 7.0.5 CONFIG REQUIRED)

if(WIN32)
    include(cmake/WindowsLibraries.cmake)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TORVELLE_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    set(TORVELLE_SYSTEM_LIBRARIES PkgConfig::TORVELLE_CODECS)
endif()
