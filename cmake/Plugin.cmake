# The plug-in and its formats. juce_add_plugin's shared code target ("Torvelle") holds the plug-in's
# glue (the processor, its host parameters, MIDI learn, presets and saved state) and compiles the
# framework's modules with the plug-in's settings; it links the engine below it and the editor.
# Formats, and the tests, tools and benchmarks that need a whole plug-in, link it.
set(TORVELLE_PLUGIN_FORMATS VST3 LV2 VST Standalone CACHE STRING "Plug-in formats to build")

juce_add_plugin(Torvelle
    PRODUCT_NAME "${TORVELLE_PRODUCT_NAME}"
    COMPANY_NAME "${TORVELLE_COMPANY_NAME}"
    COMPANY_WEBSITE "${TORVELLE_COMPANY_WEBSITE}"
    VERSION ${PROJECT_VERSION}
    BUNDLE_ID "${TORVELLE_BUNDLE_ID}"
    PLUGIN_MANUFACTURER_CODE ${TORVELLE_MANUFACTURER_CODE}
    PLUGIN_CODE ${TORVELLE_PLUGIN_CODE}
    FORMATS ${TORVELLE_PLUGIN_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx
    VST2_CATEGORY kPlugCategEffect
    LV2URI "${TORVELLE_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(Torvelle PUBLIC JucePlugin_LV2URI="${TORVELLE_LV2_URI}")

set(TORVELLE_PLUGIN_SOURCES
    core/plugin/EditHistory.cpp
    core/plugin/HostChainEdit.cpp
    core/plugin/HostParameters.cpp
    core/plugin/MidiControllerMap.cpp
    core/plugin/PluginState.cpp
    core/plugin/PresetLibrary.cpp
    core/plugin/ProgramPreset.cpp
    core/plugin/TorvelleAudioProcessor.cpp)
list(TRANSFORM TORVELLE_PLUGIN_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
target_sources(Torvelle PRIVATE ${TORVELLE_PLUGIN_SOURCES})
torvelle_add_warnings(${TORVELLE_PLUGIN_SOURCES})
target_include_directories(Torvelle PUBLIC ${CMAKE_SOURCE_DIR})
torvelle_set_exact_math(Torvelle)

target_link_libraries(Torvelle
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
    PUBLIC
        torvelle_engine)

# Programs that use the whole plug-in (processor and editor) see the same framework headers and
# settings as the plug-in, and link it.
function(torvelle_link_plugin target)
    target_link_libraries(${target} PRIVATE Torvelle torvelle_editor)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
    torvelle_set_exact_math(${target})
endfunction()
