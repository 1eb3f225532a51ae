#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Torvelle
{
class TorvelleAudioProcessor;

// The gear button's menu: reset, default state, MIDI map files and the plug-in's folders.
// Every menu, file chooser and dialog is asynchronous (plug-ins run without modal loops), so each
// step that follows the user's choice is its own function, which tests call directly.
class ConfigMenuController : public juce::Button::Listener
{
public:
    enum MenuItem
    {
        resetItem = 1,
        saveAsDefaultItem,
        loadMidiMapItem,
        saveMidiMapItem,
        openPresetsFolderItem,
        preferencesFileItem,
        versionItem
    };

    ConfigMenuController (TorvelleAudioProcessor& processor, juce::Button& configButton);
    ~ConfigMenuController() override;

    void buttonClicked (juce::Button* button) override;

    juce::PopupMenu createMenu() const;
    void menuItemChosen (int itemId);

    // Every parameter back to its default, one host gesture each, and every sequencer step to 0.
    void resetToDefaults();
    void saveStateAsDefault();
    // What the MIDI map choosers hand back; an empty file (cancelled chooser) changes nothing.
    void loadMidiMapFrom (const juce::File& file);
    void saveMidiMapTo (const juce::File& file);

    juce::File presetsFolder() const;
    juce::File preferencesFile() const;

private:
    void chooseMidiMapToLoad();
    void chooseMidiMapToSave();
    void launchChooser (const juce::String& title, int flags, void (ConfigMenuController::*onChosen) (const juce::File&));

    TorvelleAudioProcessor* processor;
    juce::Button* configButton;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ConfigMenuController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfigMenuController)
};
} // namespace Torvelle
