# The effects' signal processing, in standard C++ only, so that it builds and is tested without the
# framework or any plug-in format: the building blocks (effects/dsp/) and the kernels made of them
# (effects/kernels/).
file(GLOB TORVELLE_DSP_SOURCES CONFIGURE_DEPENDS ${TORVELLE_ROOT}/effects/dsp/*.cpp)
add_library(torvelle_dsp STATIC ${TORVELLE_DSP_SOURCES})
target_include_directories(torvelle_dsp PUBLIC ${TORVELLE_ROOT})
set_target_properties(torvelle_dsp PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_DSP_SOURCES})
torvelle_set_exact_math(torvelle_dsp)

file(GLOB TORVELLE_KERNEL_SOURCES CONFIGURE_DEPENDS ${TORVELLE_ROOT}/effects/kernels/*.cpp)
add_library(torvelle_kernels STATIC ${TORVELLE_KERNEL_SOURCES})
target_link_libraries(torvelle_kernels PUBLIC torvelle_dsp)
set_target_properties(torvelle_kernels PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_KERNEL_SOURCES})
torvelle_set_exact_math(torvelle_kernels)
