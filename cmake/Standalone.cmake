# The Standalone application. Its transport (the play head it gives the plug-in, the clock that
# moves it and its settings) is a library of its own, which the tests link. The entry point
# (standalone/StandaloneMain.cpp) answers --help and --version without opening a window. Include
# after the plug-in target is added.
set(TORVELLE_STANDALONE_TRANSPORT_SOURCES
    standalone/StandaloneTransport.cpp
    standalone/TransportClock.cpp
    standalone/TransportSettings.cpp)
list(TRANSFORM TORVELLE_STANDALONE_TRANSPORT_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(torvelle_standalone STATIC ${TORVELLE_STANDALONE_TRANSPORT_SOURCES})
target_include_directories(torvelle_standalone PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
target_compile_definitions(torvelle_standalone PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
target_link_libraries(torvelle_standalone PUBLIC Torvelle)
torvelle_add_warnings(${TORVELLE_STANDALONE_TRANSPORT_SOURCES})

if(TARGET Torvelle_Standalone)
    target_sources(Torvelle_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/standalone/StandaloneMain.cpp)
    target_compile_definitions(Torvelle_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
    torvelle_add_warnings(${CMAKE_SOURCE_DIR}/standalone/StandaloneMain.cpp)
endif()
