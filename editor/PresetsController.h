#pragma once

#include "ui/ColourPalette.h"
#include "ui/PresetSaveDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Torvelle
{
class HeaderView;
class TorvelleAudioProcessor;

// The header's preset browser: previous and next (wrapping around), the menu of presets behind the
// preset name, and saving the current state under a new name. The list of presets is scanned again
// before every action, so files added or removed while the editor is open show up at the next click.
class PresetsController : public juce::Button::Listener
{
public:
    PresetsController (TorvelleAudioProcessor& processor, HeaderView& header);
    // Tests answer the save questions themselves.
    PresetsController (TorvelleAudioProcessor& processor, HeaderView& header, std::unique_ptr<PresetSaveQuestions> saveQuestions);
    ~PresetsController() override;

    void buttonClicked (juce::Button* button) override;

    // Position of the processor's preset name in the last scanned list; -1 when absent.
    int currentPresetIndex() const;
    juce::File presetFileFor (const juce::String& name) const;

    void loadPrevious();
    void loadNext();

    // Scans the folder and builds the menu: one item per preset, the current one in the accent colour.
    juce::PopupMenu createPresetsMenu();
    // What the menu hands back: 0 (dismissed) does nothing, item n loads the n-th preset of the menu.
    void presetMenuItemChosen (int result, const juce::StringArray& namesInMenu);

    // Saving: asks for a name, makes it safe as a file name, asks before replacing, then saves.
    void askForPresetName();
    void presetNameChosen (const juce::String& typedName);
    void savePresetNamed (const juce::String& legalName);

    const juce::StringArray& getPresetNames() const noexcept { return presetNames; }

    // Said when nothing is left of a typed name once it is made safe as a file name.
    static const juce::String unusableNameProblem;

private:
    void rescan();
    void loadPresetNamed (const juce::String& name);
    void showPresetsMenu();

    TorvelleAudioProcessor* processor;
    HeaderView* header;
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::StringArray presetNames;
    std::unique_ptr<PresetSaveQuestions> saveQuestions;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetsController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsController)
};
} // namespace Torvelle
