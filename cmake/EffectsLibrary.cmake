# The effects as the engine plays them (effects/): the registry of the effect types, the factory and
# the type table made from it, and the adapter that runs a kernel on the framework's audio buffers
# with the host's tempo. It sees the headers of the framework's non-graphical modules only.
file(GLOB TORVELLE_EFFECTS_SOURCES CONFIGURE_DEPENDS ${TORVELLE_ROOT}/effects/*.cpp)
add_library(torvelle_effects STATIC ${TORVELLE_EFFECTS_SOURCES})
target_link_libraries(torvelle_effects PUBLIC torvelle_kernels)
torvelle_use_juce_headers(torvelle_effects ${TORVELLE_ENGINE_JUCE_MODULES})
set_target_properties(torvelle_effects PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_EFFECTS_SOURCES})
torvelle_set_exact_math(torvelle_effects)
