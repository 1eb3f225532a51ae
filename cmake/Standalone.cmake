# The Standalone application. Its transport (the play head it gives the plug-in, the clock that
# moves it, its settings and its bar) is a library of its own, which the tests link; the
# application, its window and its entry point (standalone/StandaloneMain.cpp, which answers --help
# and --version without opening a window) go into the Standalone alone, as they build on the
# framework's standalone client. Include after the plug-in target is added.
set(TORVELLE_STANDALONE_TRANSPORT_SOURCES
    standalone/StandaloneTransport.cpp
    standalone/TransportBar.cpp
    standalone/TransportClock.cpp
    standalone/TransportSettings.cpp)
list(TRANSFORM TORVELLE_STANDALONE_TRANSPORT_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(torvelle_standalone STATIC ${TORVELLE_STANDALONE_TRANSPORT_SOURCES})
target_include_directories(torvelle_standalone PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
target_compile_definitions(torvelle_standalone PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
target_link_libraries(torvelle_standalone PUBLIC Torvelle)
target_compile_options(torvelle_standalone PRIVATE ${TORVELLE_WARNINGS})
torvelle_compile_in_batches(torvelle_standalone)

if(TARGET Torvelle_Standalone)
    set(TORVELLE_STANDALONE_APPLICATION_SOURCES
        standalone/StandaloneApplication.cpp
        standalone/StandaloneMain.cpp
        standalone/StandaloneWindow.cpp)
    list(TRANSFORM TORVELLE_STANDALONE_APPLICATION_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
    target_sources(Torvelle_Standalone PRIVATE ${TORVELLE_STANDALONE_APPLICATION_SOURCES})
    target_compile_definitions(Torvelle_Standalone PRIVATE
        JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1
        JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
    target_link_libraries(Torvelle_Standalone PRIVATE torvelle_standalone)
    torvelle_add_warnings(${TORVELLE_STANDALONE_APPLICATION_SOURCES})
endif()
