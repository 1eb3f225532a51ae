# The plug-in as a VST 2.4 library (Torvelle.so on Linux, Torvelle.dll on Windows), built against
# our own description of the binary interface in vst2/ (no SDK is needed). Include before the
# plug-in target is added.
juce_set_vst2_sdk_path(${CMAKE_SOURCE_DIR}/vst2)

# Hosts look for VSTPluginMain, and older Windows hosts for main, which the framework leaves out of
# 64-bit Windows builds: there main is exported as VSTPluginMain's alias. Nothing else is exported.
function(_torvelle_configure_vst2_library)
    if(NOT TARGET Torvelle_VST)
        return()
    endif()

    # The export lists are written only when they change, so that configuring again relinks nothing.
    set_target_properties(Torvelle_VST PROPERTIES PREFIX "")
    if(WIN32)
        set(exports "${CMAKE_BINARY_DIR}/Vst2Exports.def")
        file(CONFIGURE OUTPUT "${exports}" CONTENT "EXPORTS\n    VSTPluginMain\n    main = VSTPluginMain\n")
        target_sources(Torvelle_VST PRIVATE "${exports}")
    else()
        set(exports "${CMAKE_BINARY_DIR}/Vst2Exports.map")
        file(CONFIGURE OUTPUT "${exports}" CONTENT "{\n  global: VSTPluginMain;\n  local: *;\n};\n")
        set_target_properties(Torvelle_VST PROPERTIES LINK_DEPENDS "${exports}")
        target_link_options(Torvelle_VST PRIVATE "LINKER:--version-script=${exports}")
    endif()
endfunction()

# The plug-in's targets exist only once the whole project is read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _torvelle_configure_vst2_library)
