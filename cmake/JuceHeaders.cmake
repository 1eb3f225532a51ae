# The project's root, also when these files are included by the fuzzers' own project (fuzz/).
get_filename_component(TORVELLE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The framework settings every part of the project is compiled with, so that a header of the
# framework means the same thing in every library that includes it.
add_library(torvelle_juce_settings INTERFACE)
target_compile_definitions(torvelle_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    ${TORVELLE_PLATFORM_DEFINITIONS})
target_link_libraries(torvelle_juce_settings INTERFACE juce::juce_recommended_config_flags ${TORVELLE_SYSTEM_LIBRARIES})

# Gives a library the headers of framework modules without compiling their sources into it: the
# program that links the library compiles the modules once, with the plug-in's settings or with
# the non-graphical set below (torvelle_framework_base).
function(torvelle_use_juce_headers target)
    target_link_libraries(${target} PUBLIC torvelle_juce_settings)
    foreach(module IN LISTS ARGN)
        target_include_directories(${target} SYSTEM PUBLIC $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
endfunction()

# The framework modules that the engine may use: no windows, no graphics, no plug-in hosting.
set(TORVELLE_ENGINE_JUCE_MODULES juce_core juce_events juce_data_structures juce_audio_basics)
