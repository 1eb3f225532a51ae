#pragma once

#include "editor/MainComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TorvelleAudioProcessor;

// The plug-in's window. It draws nothing itself but scales the fixed-size main component to
// whatever size the user or host gives it, remembers that size in the settings file, and is the
// drag container that effect blocks and picker tiles are dragged within.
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

private:
    TorvelleAudioProcessor& torvelleProcessor;
    MainComponent main;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvelleAudioProcessorEditor)
};
