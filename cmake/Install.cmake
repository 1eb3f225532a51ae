# Where a system-wide installation puts Torvelle (under /usr in the Debian package): the plug-ins
# in the folders hosts search, the standalone application as "torvelle" with its desktop entry,
# the render tool, the factory presets a new user's presets folder receives, and the licence and
# changelog. Include after the plug-in and the tools are defined.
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
    install(FILES ${CMAKE_SOURCE_DIR}/cmake/packaging/torvelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

install(TARGETS torvelle-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The processor copies these into a new presets folder (core/PresetStore.cpp knows the path).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/presets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvelle/presets
        FILES_MATCHING PATTERN "*.tvlp")

# Debian keeps the licence as "copyright" and the changelog compressed.
set(TORVELLE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/torvelle)
set(TORVELLE_CHANGELOG_GZ "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/packaging")
file(ARCHIVE_CREATE OUTPUT "${TORVELLE_CHANGELOG_GZ}" FORMAT raw COMPRESSION GZip
     PATHS ${CMAKE_SOURCE_DIR}/cmake/packaging/changelog)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${TORVELLE_DOC_DIR} RENAME copyright)
install(FILES "${TORVELLE_CHANGELOG_GZ}" DESTINATION ${TORVELLE_DOC_DIR})
