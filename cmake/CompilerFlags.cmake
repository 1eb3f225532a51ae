# Effects must give the same result to the last bit on every machine:
# no fused multiply-adds and no fast-math reassociation anywhere.
function(torvelle_set_exact_math target)
    target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# Our own sources get the strict warnings; the framework's module sources keep their own.
function(torvelle_add_warnings)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")
endfunction()

# Link-time optimisation makes every incremental link very slow; keep it out of all builds.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
