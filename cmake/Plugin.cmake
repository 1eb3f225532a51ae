# The plug-in and its formats. juce_add_plugin's shared code target ("Torvelle") is the
# project's one core library: formats, tests, tools and benchmarks all link it.
set(TORVELLE_PLUGIN_FORMATS VST3 LV2 VST Standalone CACHE STRING "Plug-in formats to build")
set(TORVELLE_LV2_URI "https://quorbit-works.invalid/plugins/torvelle")

juce_add_plugin(Torvelle
    PRODUCT_NAME "Torvelle"
    COMPANY_NAME "Quorbit_Works"
    COMPANY_WEBSITE "https://quorbit-works.invalid"
    VERSION ${PROJECT_VERSION}
    BUNDLE_ID "com.quorbitworks.torvelle"
    PLUGIN_MANUFACTURER_CODE Qwrk
    PLUGIN_CODE qwTv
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

target_compile_definitions(Torvelle
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JucePlugin_LV2URI="${TORVELLE_LV2_URI}"
        ${TORVELLE_PLATFORM_DEFINITIONS})

target_link_libraries(Torvelle
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        ${TORVELLE_SYSTEM_LIBRARIES})
