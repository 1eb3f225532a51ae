# Effects must give the same result to the last bit on every machine:
# no fused multiply-adds and no fast-math reassociation anywhere.
function(torvelle_set_exact_math target)
    target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# Our own sources get the strict warnings; the framework's module sources keep their own.
set(TORVELLE_WARNINGS -Wall -Wextra)
function(torvelle_add_warnings)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${TORVELLE_WARNINGS}")
endfunction()

# A library of our own sources alone spends nearly all its compile time reading the framework's
# headers: compiled in batches of up to eight sources (a unity build), each batch reads them once.
# A source with options of its own would stay out of the batches, so such a library takes
# TORVELLE_WARNINGS as a whole.
function(torvelle_compile_in_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# Link-time optimisation makes every incremental link very slow; keep it out of all builds.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
