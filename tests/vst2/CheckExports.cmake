# Fails unless the library's only defined dynamic symbol is VSTPluginMain.
# Run as: cmake -DNM=... -DLIBRARY=... -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()

string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "\\1;" symbols "${listing}")
if(NOT symbols STREQUAL "VSTPluginMain;")
    message(FATAL_ERROR "${LIBRARY} must export only VSTPluginMain, but exports: ${symbols}")
endif()
message(STATUS "${LIBRARY} exports only VSTPluginMain")
