#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// Keeps a label showing a parameter's value text. The parameter may change on any thread (host
// automation arrives on the audio thread); the label is only ever touched on the message thread.
// Neither the label nor the parameter tree is owned: the binding must be destroyed before them.
class ValueDisplayBinding : public juce::AudioProcessorValueTreeState::Listener,
                            private juce::AsyncUpdater
{
public:
    ValueDisplayBinding (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::Label& label);
    ~ValueDisplayBinding() override;

    void parameterChanged (const juce::String& changedParameterID, float newValue) override;

private:
    void handleAsyncUpdate() override;
    void showValueText();

    juce::AudioProcessorValueTreeState* state;
    juce::String parameterID;
    juce::Label* label;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueDisplayBinding)
};
} // namespace Torvelle
