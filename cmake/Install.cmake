# Where a system-wide installation puts Torvelle (under /usr in the Debian package): the plug-ins
# in the folders hosts search, the standalone application as "torvelle" with its desktop entry,
# icon and AppStream metadata, the render tool, the manual pages, the factory presets a new user's
# presets folder receives and their copies for VST3 hosts' preset menus, and the copyright and
# changelog. Include after the plug-in, the tools, cmake/HostPresets.cmake and
# cmake/GeneratedDocuments.cmake.
include(GNUInstallDirs)

function(_torvelle_install_bundle format destination)
    if(TARGET Torvelle_${format})
        get_target_property(bundle Torvelle_${format} JUCE_PLUGIN_ARTEFACT_FILE)
        install(DIRECTORY "${bundle}" DESTINATION "${destination}" USE_SOURCE_PERMISSIONS)
    endif()
endfunction()

_torvelle_install_bundle(VST3 ${CMAKE_INSTALL_LIBDIR}/vst3)
_torvelle_install_bundle(LV2 ${CMAKE_INSTALL_LIBDIR}/lv2)

if(TARGET Torvelle_VST)
    install(FILES "$<TARGET_FILE:Torvelle_VST>" DESTINATION ${CMAKE_INSTALL_LIBDIR}/vst)
endif()

if(TARGET Torvelle_Standalone)
    install(PROGRAMS "$<TARGET_FILE:Torvelle_Standalone>" DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME torvelle)
    install(FILES ${TORVELLE_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/torvelle.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${TORVELLE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

install(TARGETS torvelle-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TORVELLE_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# VST3 hosts list the factory presets from the system-wide VST3 preset folder, <vendor>/<plug-in>/
# (cmake/HostPresets.cmake; the LV2 presets travel inside the bundle).
if(TARGET torvelle_host_presets)
    install(DIRECTORY ${TORVELLE_VST3_PRESETS_ROOT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vst3/presets)
endif()

# The processor copies these into a new presets folder (core/engine/PresetStore.cpp knows the path).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/presets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvelle/presets
        FILES_MATCHING PATTERN "*.tvlp")

# Debian keeps the licence terms as "copyright" and the changelog compressed.
set(TORVELLE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/torvelle)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/copyright DESTINATION ${TORVELLE_DOC_DIR})
install(FILES ${TORVELLE_CHANGELOG_GZ} DESTINATION ${TORVELLE_DOC_DIR})
