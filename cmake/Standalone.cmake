# The standalone application's own entry point (standalone/StandaloneMain.cpp), which answers
# --help and --version without opening a window. Include after the plug-in target is added.
if(TARGET Torvelle_Standalone)
    target_sources(Torvelle_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/standalone/StandaloneMain.cpp)
    target_compile_definitions(Torvelle_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
    torvelle_add_warnings(${CMAKE_SOURCE_DIR}/standalone/StandaloneMain.cpp)
endif()
