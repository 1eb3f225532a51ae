# The look, the widgets and the small views that know nothing of the processor (ui/), and the
# editor: its views and controllers (editor/). Both are compiled with the plug-in's settings; the
# editor uses the processor, which in turn makes the editor (createEditor): those two libraries
# link each other.
file(GLOB TORVELLE_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.cpp)
add_library(torvelle_ui STATIC ${TORVELLE_UI_SOURCES})
target_include_directories(torvelle_ui PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
target_compile_definitions(torvelle_ui PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
# The framework's graphical modules are compiled in the plug-in's shared code, so the views link it.
target_link_libraries(torvelle_ui PUBLIC torvelle_engine TorvelleAssets Torvelle)
set_target_properties(torvelle_ui PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
target_compile_options(torvelle_ui PRIVATE ${TORVELLE_WARNINGS})
torvelle_compile_in_batches(torvelle_ui)

file(GLOB TORVELLE_EDITOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editor/*.cpp)

add_library(torvelle_editor STATIC ${TORVELLE_EDITOR_SOURCES})
target_include_directories(torvelle_editor PRIVATE $<TARGET_PROPERTY:Torvelle,INCLUDE_DIRECTORIES>)
target_compile_definitions(torvelle_editor PRIVATE $<TARGET_PROPERTY:Torvelle,COMPILE_DEFINITIONS>)
target_link_libraries(torvelle_editor PUBLIC Torvelle torvelle_ui)
set_target_properties(torvelle_editor PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
target_compile_options(torvelle_editor PRIVATE ${TORVELLE_WARNINGS})
torvelle_compile_in_batches(torvelle_editor)

target_link_libraries(Torvelle PRIVATE torvelle_editor)
