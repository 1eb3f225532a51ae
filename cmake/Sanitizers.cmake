# Optional sanitizer build, for a dedicated build folder: everything, the framework's modules
# included, is compiled and linked with -fsanitize=<value>. Example:
#   cmake -S . -B build-tsan -DTORVELLE_SANITIZER=thread
set(TORVELLE_SANITIZER "" CACHE STRING "Build with a sanitizer: thread, address, undefined or address,undefined (empty for none)")
set_property(CACHE TORVELLE_SANITIZER PROPERTY STRINGS "" thread address undefined "address,undefined")

if(TORVELLE_SANITIZER)
    if(NOT TORVELLE_SANITIZER MATCHES "^(thread|address|undefined|address,undefined)$")
        message(FATAL_ERROR "TORVELLE_SANITIZER must be thread, address, undefined or address,undefined, not '${TORVELLE_SANITIZER}'")
    endif()
    add_compile_options(-fsanitize=${TORVELLE_SANITIZER} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${TORVELLE_SANITIZER})
    # Undefined behaviour stops the program, so that a test which runs into it fails.
    # The framework's FLAC reader and MIDI file writer shift negative samples and values left,
    # which C++20 defines and every compiler does the same way: that check alone is left out.
    if(TORVELLE_SANITIZER MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined -fno-sanitize=shift-base)
    endif()
    # This one owns the locking functions, which the tests' lock counter would otherwise replace.
    if(TORVELLE_SANITIZER STREQUAL "thread")
        add_compile_definitions(TORVELLE_SANITIZER_THREAD=1)
    endif()
    # These two bring their own allocator, which the tests' allocation counter must hook into.
    if(TORVELLE_SANITIZER MATCHES "^(thread|address)")
        add_compile_definitions(TORVELLE_SANITIZER_ALLOCATOR=1)
    endif()
endif()
