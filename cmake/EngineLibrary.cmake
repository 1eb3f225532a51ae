# The engine and its state (core/engine/): the chain of effect slots, sequencers, the output stage,
# the state document, preset files and settings. It sees only the framework's non-graphical modules, and compiles none of them:
# the plug-in compiles them with its own settings, and programs without the plug-in (the engine's
# tests, the fuzzers) link torvelle_framework_base. That the engine's tests link proves that the
# engine needs no window, graphics or plug-in code.
file(GLOB TORVELLE_ENGINE_SOURCES CONFIGURE_DEPENDS ${TORVELLE_ROOT}/core/engine/*.cpp)

# The identity and version reach the code through a generated header.
string(REPLACE "." ";" version_parts "${TORVELLE_VERSION}")
list(GET version_parts 0 version_major)
list(GET version_parts 1 version_minor)
list(GET version_parts 2 version_patch)
math(EXPR TORVELLE_VERSION_NUMBER "(${version_major} << 16) | (${version_minor} << 8) | ${version_patch}")
configure_file(${TORVELLE_ROOT}/cmake/templates/ProjectIdentity.h.in ${CMAKE_BINARY_DIR}/generated/core/ProjectIdentity.h @ONLY)

add_library(torvelle_engine STATIC ${TORVELLE_ENGINE_SOURCES})
target_include_directories(torvelle_engine PUBLIC ${TORVELLE_ROOT} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(torvelle_engine PUBLIC torvelle_effects)
torvelle_use_juce_headers(torvelle_engine ${TORVELLE_ENGINE_JUCE_MODULES})
set_target_properties(torvelle_engine PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_ENGINE_SOURCES})
torvelle_set_exact_math(torvelle_engine)

# The engine's framework modules, compiled for programs that use the engine without the plug-in.
# A program that needs more of the framework's non-graphical modules (the fuzzers read audio files)
# sets TORVELLE_FRAMEWORK_BASE_MODULES before including this file.
if(NOT DEFINED TORVELLE_FRAMEWORK_BASE_MODULES)
    set(TORVELLE_FRAMEWORK_BASE_MODULES ${TORVELLE_ENGINE_JUCE_MODULES})
endif()
add_library(torvelle_framework_base STATIC)
target_link_libraries(torvelle_framework_base
    PRIVATE ${TORVELLE_FRAMEWORK_BASE_MODULES}
    PUBLIC torvelle_juce_settings)
target_compile_definitions(torvelle_framework_base PRIVATE JUCE_STANDALONE_APPLICATION=1)
