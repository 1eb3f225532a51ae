#pragma once

#include "editor/MainComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Torvelle
{
class TorvelleAudioProcessor;

// The plug-in's window. It draws nothing itself but scales the fixed-size main component to
// whatever size the user or host gives it, remembers that size in the settings file, is the
// drag container that effect blocks and picker tiles are dragged within, and shows the tooltips.
class TorvelleAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer
{
public:
    explicit TorvelleAudioProcessorEditor (TorvelleAudioProcessor& processor);

    void paint (juce::Graphics& g) override;
    void resized() override;
    // While the interface itself has the keyboard, as when the window opens, Tab goes to its first
    // control and Shift+Tab to its last.
    bool keyPressed (const juce::KeyPress& key) override;

    MainComponent& getMainComponent() noexcept { return main; }
    juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }

private:
    TorvelleAudioProcessor& torvelleProcessor;
    juce::SharedResourcePointer<ColourPalette> palette;
    MainComponent main;
    // A child of the window rather than a window of its own, as plug-in hosts prefer, and unscaled,
    // so that tooltips stay readable in a small window. The framework's usual delay of 700 ms.
    juce::TooltipWindow tooltipWindow { this, 700 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvelleAudioProcessorEditor)
};
} // namespace Torvelle
