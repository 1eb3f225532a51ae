# The editor's artwork and typeface, linked into the editor library as named byte arrays
# (BinaryData::knob_back_svg, BinaryData::RobotoMedium_ttf, ...), so the plug-in needs no files.
# The order is the order of the resource table.
set(TORVELLE_ASSET_FILES
    filter_notch.svg knob_back.svg filter_hpf.svg filter_lpf.svg ActiveOn_button.svg filter_bpf.svg
    ActiveOff_button.svg lfo_square.svg lfo_tri.svg lfo_sine.svg lfo_smooth_rnd.svg lfo_saw_down.svg
    lfo_saw_up.svg knob_front.svg lfo_rnd.svg NextClicked.svg Prev.svg QW_Typo_Light.svg Next.svg
    ConfigIco.svg DiskIco.svg Roboto-Medium.ttf Torvelle_Logo.svg PrevClicked.svg)
list(TRANSFORM TORVELLE_ASSET_FILES PREPEND ${CMAKE_SOURCE_DIR}/assets/)

juce_add_binary_data(TorvelleAssets SOURCES ${TORVELLE_ASSET_FILES})
set_target_properties(TorvelleAssets PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

# juce_add_binary_data only regenerates when its list of files changes; redo it when an asset does.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TorvelleAssets/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${TORVELLE_ASSET_FILES})
