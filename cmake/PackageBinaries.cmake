# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS, set in
# cmake/Packaging.cmake): strips every ELF file as Debian's dh_strip does, so that no debug symbols
# are shipped, and makes the package depend on the libraries they link with dpkg-shlibdeps. CPack's
# own search (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) would also add ldconfig calls to the package, because
# it takes the VST plug-in in /usr/lib/vst for a library in the library path, which it is not.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(binaries)
foreach(file IN LISTS staged)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_TORVELLE_STRIP} --remove-section=.comment --remove-section=.note
                                --strip-unneeded "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND binaries "${file}")
    endif()
endforeach()

# dpkg-shlibdeps wants to run beside a debian/control file.
set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${scratch}/debian")
file(WRITE "${scratch}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${binaries}
                WORKING_DIRECTORY "${scratch}"
                OUTPUT_VARIABLE substitution OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^shlibs:Depends=" "" linked "${substitution}")
if(linked STREQUAL "")
    message(FATAL_ERROR "dpkg-shlibdeps found no libraries for ${binaries}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${linked}, ${CPACK_TORVELLE_LOADED_LIBRARIES}")
