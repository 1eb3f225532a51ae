# The effects' signal processing: the kernels and their building blocks, in standard C++ only, so
# that they build and are tested without the framework or any plug-in format.
file(GLOB TORVELLE_DSP_SOURCES CONFIGURE_DEPENDS
    ${TORVELLE_ROOT}/effects/dsp/*.cpp
    ${TORVELLE_ROOT}/effects/kernels/*.cpp)

add_library(torvelle_dsp STATIC ${TORVELLE_DSP_SOURCES})
target_include_directories(torvelle_dsp PUBLIC ${TORVELLE_ROOT})
set_target_properties(torvelle_dsp PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_DSP_SOURCES})
torvelle_set_exact_math(torvelle_dsp)
