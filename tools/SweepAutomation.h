#pragma once

#include "Outcome.h"
#include "RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <vector>

namespace Torvelle::render
{
// The --sweep options played as a host plays automation: before each block, every swept
// parameter is set through setValueNotifyingHost, as --set sets it, to the value its sweep has
// at the block's first frame. A parameter keeps its value until a sweep of it starts; of two
// sweeps of one parameter, the one that started last leads.
class SweepAutomation
{
public:
    // Finds each sweep's parameter by identifier or name and checks both ends against its range.
    Outcome attach (juce::AudioProcessor& processor, const std::vector<ParameterSweep>& sweeps);

    // Moves the parameters to where their sweeps stand at this frame of a render of totalFrames.
    void moveTo (juce::int64 frame, juce::int64 totalFrames, double sampleRate);

    // Told the identifier or name of every parameter that moveTo changed, so that a hosted
    // plug-in can be given the same value.
    std::function<void (const juce::String& key)> onChange;

private:
    struct SweptParameter
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        juce::NormalisableRange<float> range;
        std::vector<ParameterSweep> sweeps; // in the order given
        std::optional<float> lastSent;      // the normalised value last set
    };

    std::vector<SweptParameter> swept;
};
} // namespace Torvelle::render
