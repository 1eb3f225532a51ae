# Sources of the core library: engine, effects and (later) the editor.
file(GLOB_RECURSE TORVELLE_CORE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/core/*.cpp
    ${CMAKE_SOURCE_DIR}/effects/*.cpp
    ${CMAKE_SOURCE_DIR}/editor/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp)

target_sources(Torvelle PRIVATE ${TORVELLE_CORE_SOURCES})
torvelle_add_warnings(${TORVELLE_CORE_SOURCES})
target_include_directories(Torvelle PUBLIC ${CMAKE_SOURCE_DIR})
torvelle_set_exact_math(Torvelle)

# Executables that use the engine link the core and see the same JUCE headers and settings.
function(torvelle_link_core target)
    target_link_libraries(${target} PRIVATE Torvelle)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
    torvelle_set_exact_math(${target})
endfunction()
