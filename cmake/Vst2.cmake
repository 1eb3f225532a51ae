# The plug-in as a Linux VST 2.4 shared library, built against our own description of the
# binary interface in vst2/ (no SDK is needed). Include before the plug-in target is added.
juce_set_vst2_sdk_path(${CMAKE_SOURCE_DIR}/vst2)

# Hosts load "Torvelle.so" and look for VSTPluginMain; nothing else of ours is exported.
function(_torvelle_configure_vst2_library)
    if(NOT TARGET Torvelle_VST)
        return()
    endif()

    set(exports "${CMAKE_BINARY_DIR}/Vst2Exports.map")
    file(WRITE "${exports}" "{\n  global: VSTPluginMain;\n  local: *;\n};\n")
    set_target_properties(Torvelle_VST PROPERTIES PREFIX "" LINK_DEPENDS "${exports}")
    target_link_options(Torvelle_VST PRIVATE "LINKER:--version-script=${exports}")
endfunction()

# The plug-in's targets exist only once the whole project is read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _torvelle_configure_vst2_library)
