#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// Makes a plain button step a choice parameter to its next value on every click, wrapping from
// the end of the range back to its start. Each click is one change gesture, except in Ableton
// Live, which gets the write without a gesture. Neither the button nor the parameter is owned.
class CyclingButtonParameterBinder : public juce::Button::Listener
{
public:
    CyclingButtonParameterBinder (juce::Button& button,
                                  juce::RangedAudioParameter& parameter,
                                  juce::NormalisableRange<float> range,
                                  const juce::PluginHostType& host = juce::PluginHostType());
    ~CyclingButtonParameterBinder() override;

    void buttonClicked (juce::Button* clicked) override;

private:
    juce::Button* button;
    juce::RangedAudioParameter* parameter;
    juce::NormalisableRange<float> range;
    bool writeWithoutGesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CyclingButtonParameterBinder)
};
} // namespace Torvelle
