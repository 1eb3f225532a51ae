#pragma once

#include "editor/ConfigMenuController.h"
#include "editor/EffectChainController.h"
#include "editor/EffectChainView.h"
#include "editor/EffectPickerView.h"
#include "editor/PresetsController.h"
#include "editor/RandomizerController.h"
#include "ui/ColourPalette.h"
#include "ui/FooterView.h"
#include "ui/HeaderView.h"
#include "ui/QWLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
class TorvelleAudioProcessor;

// The whole interface, laid out once at its design size (EditorLayout); the editor scales it as a whole.
// It owns every view and the controllers that connect them to the processor, and runs the
// editor's single 50 ms timer that keeps the views in step with the processor.
class MainComponent : public juce::Component,
                      public juce::Timer
{
public:
    explicit MainComponent (TorvelleAudioProcessor& processor);
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    // Ctrl+Z undoes the last action; Ctrl+Shift+Z and Ctrl+Y redo (Cmd on a Mac).
    bool keyPressed (const juce::KeyPress& key) override;

    // The settings keys under which the editor keeps its window size.
    void setSizeKeys (const juce::Identifier& newWidthKey, const juce::Identifier& newHeightKey);
    const juce::Identifier& getWidthKey() const noexcept { return widthKey; }
    const juce::Identifier& getHeightKey() const noexcept { return heightKey; }

    EffectPickerView& getPicker() noexcept { return picker; }
    EffectChainView& getChainView() noexcept { return chainView; }
    HeaderView& getHeader() noexcept { return header; }
    FooterView& getFooter() noexcept { return footer; }
    EffectChainController& getChainController() noexcept { return chainController; }
    PresetsController& getPresetsController() noexcept { return presetsController; }
    RandomizerController& getRandomizerController() noexcept { return randomizerController; }
    ConfigMenuController& getConfigMenuController() noexcept { return configMenuController; }

private:
    TorvelleAudioProcessor& processor;
    juce::SharedResourcePointer<QWLook> look;
    juce::SharedResourcePointer<ColourPalette> palette;
    EffectPickerView picker;
    EffectChainView chainView;
    HeaderView header;
    FooterView footer;
    // The controllers that connect the views to the processor follow the views: they are built
    // on them and are destroyed before them.
    EffectChainController chainController;
    PresetsController presetsController;
    // The footer's knobs on the global parameters: MIX, IN, OUT.
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 3> footerAttachments;
    RandomizerController randomizerController;
    ConfigMenuController configMenuController;
    // How many windows of the process (dialogs, menus, tooltips) were open at the last refresh.
    int openWindows = 0;
    juce::Identifier widthKey { "editor_width" };
    juce::Identifier heightKey { "editor_height" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
} // namespace Torvelle
