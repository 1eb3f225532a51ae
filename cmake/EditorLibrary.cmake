# The editor: its views and controllers (editor/), the look and the small views (ui/), and the
# artwork. It is compiled with the plug-in's settings and uses the processor, which in turn makes
# the editor (createEditor): the two libraries link each other.
file(GLOB TORVELLE_EDITOR_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/editor/*.cpp
    ${CMAKE_SOURCE_DIR}/ui/*.cpp)

add_library(torvelle_editor STATIC ${TORVELLE_EDITOR_SOURCES})
target_include_directories(torvelle_editor PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
target_compile_definitions(torvelle_editor PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
target_link_libraries(torvelle_editor PUBLIC Torvelle TorvelleAssets)
set_target_properties(torvelle_editor PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
torvelle_add_warnings(${TORVELLE_EDITOR_SOURCES})

target_link_libraries(Torvelle PRIVATE torvelle_editor)
