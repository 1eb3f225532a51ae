# Optional sanitizer build, for a dedicated build folder: everything, the framework's modules
# included, is compiled and linked with -fsanitize=<value>. Example:
#   cmake -S . -B build-tsan -DTORVELLE_SANITIZER=thread
set(TORVELLE_SANITIZER "" CACHE STRING "Build with a sanitizer: thread, address or undefined (empty for none)")
set_property(CACHE TORVELLE_SANITIZER PROPERTY STRINGS "" thread address undefined)

if(TORVELLE_SANITIZER)
    if(NOT TORVELLE_SANITIZER MATCHES "^(thread|address|undefined)$")
        message(FATAL_ERROR "TORVELLE_SANITIZER must be thread, address or undefined, not '${TORVELLE_SANITIZER}'")
    endif()
    add_compile_options(-fsanitize=${TORVELLE_SANITIZER} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${TORVELLE_SANITIZER})
    # These two bring their own allocator, which the tests' allocation counter must hook into.
    if(TORVELLE_SANITIZER MATCHES "^(thread|address)$")
        add_compile_definitions(TORVELLE_SANITIZER_ALLOCATOR=1)
    endif()
endif()
