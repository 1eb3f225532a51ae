# What the package documents, generated in the build so that it cannot drift from the programs and
# the changelog: the manual pages of torvelle and torvelle-render, made by Debian's help2man from
# their --help and --version; the compressed changelog; the desktop entry; and the AppStream
# metadata, whose release is the project version on the changelog's date. Everything is dated by
# the changelog's newest entry and compressed without a timestamp, so that two builds of one
# release give the same files. help2man runs the programs, so this needs a native Linux build.
# Include after the plug-in and the tools are defined, before cmake/Install.cmake.
find_program(TORVELLE_HELP2MAN help2man REQUIRED)
find_program(TORVELLE_GZIP gzip REQUIRED)
find_program(TORVELLE_PARSE_CHANGELOG dpkg-parsechangelog REQUIRED)

set(TORVELLE_CHANGELOG ${CMAKE_SOURCE_DIR}/cmake/packaging/changelog)
set(TORVELLE_DOCUMENTS_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${TORVELLE_DOCUMENTS_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TORVELLE_CHANGELOG})

function(_torvelle_changelog_field field variable)
    execute_process(COMMAND ${TORVELLE_PARSE_CHANGELOG} -l ${TORVELLE_CHANGELOG} -S${field}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

_torvelle_changelog_field(Version changelog_version)
if(NOT changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "cmake/packaging/changelog's newest entry is ${changelog_version}, "
                        "the project is ${PROJECT_VERSION}: add an entry for the release")
endif()
_torvelle_changelog_field(Timestamp TORVELLE_RELEASE_EPOCH)
# string(TIMESTAMP) tells the time of SOURCE_DATE_EPOCH when it is set.
set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${TORVELLE_RELEASE_EPOCH})
string(TIMESTAMP TORVELLE_RELEASE_DATE "%Y-%m-%d" UTC)
if(caller_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
else()
    set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
endif()

set(TORVELLE_CHANGELOG_GZ ${TORVELLE_DOCUMENTS_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TORVELLE_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E copy ${TORVELLE_CHANGELOG} ${TORVELLE_DOCUMENTS_DIR}/changelog
    COMMAND ${TORVELLE_GZIP} -9nf ${TORVELLE_DOCUMENTS_DIR}/changelog
    DEPENDS ${TORVELLE_CHANGELOG} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Compressing the changelog"
    VERBATIM)

# The standalone application in one line, for the desktop entry, software centres and its manual page.
set(TORVELLE_SUMMARY "Stereo multi-effect with six slots, an X/Y pad and a step sequencer")

set(TORVELLE_DESKTOP_ENTRY ${TORVELLE_DOCUMENTS_DIR}/torvelle.desktop)
configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/torvelle.desktop.in ${TORVELLE_DESKTOP_ENTRY} @ONLY)

set(TORVELLE_METAINFO ${TORVELLE_DOCUMENTS_DIR}/${TORVELLE_BUNDLE_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/cmake/packaging/torvelle.metainfo.xml.in ${TORVELLE_METAINFO} @ONLY)

set(TORVELLE_MANUAL_PAGES)
function(_torvelle_manual_page target name summary)
    set(page ${TORVELLE_DOCUMENTS_DIR}/${name}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TORVELLE_RELEASE_EPOCH}
                ${TORVELLE_HELP2MAN} --no-info --section=1 --name=${summary} --output=${page} $<TARGET_FILE:${target}>
        COMMAND ${TORVELLE_GZIP} -9nf ${page}
        DEPENDS ${target} ${CMAKE_CURRENT_LIST_FILE}
        COMMENT "Writing the manual page of ${name}"
        VERBATIM)
    list(APPEND TORVELLE_MANUAL_PAGES ${page}.gz)
    set(TORVELLE_MANUAL_PAGES ${TORVELLE_MANUAL_PAGES} PARENT_SCOPE)
endfunction()

if(TARGET Torvelle_Standalone)
    # A manual page's name line starts in lower case.
    string(SUBSTRING "${TORVELLE_SUMMARY}" 0 1 first)
    string(SUBSTRING "${TORVELLE_SUMMARY}" 1 -1 rest)
    string(TOLOWER "${first}" first)
    _torvelle_manual_page(Torvelle_Standalone torvelle "${first}${rest}")
endif()
_torvelle_manual_page(torvelle-render torvelle-render "render audio files through the Torvelle multi-effect")

add_custom_target(torvelle_documents ALL DEPENDS ${TORVELLE_CHANGELOG_GZ} ${TORVELLE_MANUAL_PAGES})
