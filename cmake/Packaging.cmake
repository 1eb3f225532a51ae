# The Debian package, built by scripts/package (cpack -G DEB): torvelle_<version>_amd64.deb,
# installing under /usr what cmake/Install.cmake lists. Lintian accepts it without an error or a
# warning (scripts/test-package checks that).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TORVELLE_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${TORVELLE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo multi-effect plug-in (VST3, LV2, VST2, standalone)")
set(CPACK_PACKAGE_DESCRIPTION "Six effect slots in series, each playing one of 24 effect types
driven by two controls from an X/Y pad, host automation, learned MIDI
controllers or a 16-step tempo-locked sequencer.

Includes the VST3, LV2 and VST 2.4 plug-ins, the standalone application,
the offline render tool torvelle-render and the factory presets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVELLE_COMPANY_WEBSITE}")
# cmake/PackageBinaries.cmake strips the staged binaries and finds the libraries they link.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageBinaries.cmake)
set(CPACK_TORVELLE_STRIP ${CMAKE_STRIP})
# The framework opens the X11 libraries at run time for windows, so no linker records them.
set(CPACK_TORVELLE_LOADED_LIBRARIES "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2")

include(CPack)
