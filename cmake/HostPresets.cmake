# The factory presets in the hosts' own preset menus, made in the build from presets/ by
# torvelle-make-host-presets: LV2 presets inside the LV2 bundle (presets.ttl, declared in the
# manifest that JUCE writes when the bundle is linked, hence the dependency on it) and .vstpreset
# files in TORVELLE_VST3_PRESETS_ROOT, laid out as <vendor>/<plug-in>/ like the VST3 preset folders
# hosts search. Include after the plug-in and the tools. The maker writes both forms at once, so
# a build without the LV2 or the VST3 plug-in has neither.
if(NOT TARGET Torvelle_LV2 OR NOT TARGET Torvelle_VST3)
    return()
endif()

file(GLOB_RECURSE TORVELLE_FACTORY_PRESET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/presets/*.tvlp)

get_target_property(_torvelle_vendor Torvelle JUCE_COMPANY_NAME)
get_target_property(_torvelle_product Torvelle JUCE_PRODUCT_NAME)
set(TORVELLE_VST3_PRESETS_ROOT ${CMAKE_BINARY_DIR}/host-presets/vst3)
set(TORVELLE_VST3_PRESETS ${TORVELLE_VST3_PRESETS_ROOT}/${_torvelle_vendor}/${_torvelle_product})

set(_torvelle_host_presets_stamp ${CMAKE_BINARY_DIR}/host-presets/made.stamp)
add_custom_command(OUTPUT ${_torvelle_host_presets_stamp}
    COMMAND torvelle-make-host-presets ${CMAKE_SOURCE_DIR}/presets
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Torvelle_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>" ${TORVELLE_VST3_PRESETS}
    COMMAND ${CMAKE_COMMAND} -E touch ${_torvelle_host_presets_stamp}
    DEPENDS torvelle-make-host-presets Torvelle_LV2 ${TORVELLE_FACTORY_PRESET_FILES}
    COMMENT "Publishing the factory presets to the hosts' preset menus"
    VERBATIM)
add_custom_target(torvelle_host_presets ALL DEPENDS ${_torvelle_host_presets_stamp})
