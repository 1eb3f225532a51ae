#pragma once

#include "ParameterLayout.h"
#include "StepSequencer.h"
#include "effects/EffectProcessor.h"
#include "effects/EffectTypeCount.h"

#include <array>
#include <bitset>
#include <memory>
#include <vector>

namespace Torvelle
{
// The raw values of one slot's controls, by row of slotParameterDefinitions.
struct SlotParameterValues
{
    std::array<std::atomic<float>*, numSlotParameters> controls {};

    std::atomic<float>& operator[] (SlotParameter control) const noexcept { return *controls[(size_t) control]; }
    std::atomic<float>& of (SlotControlPurpose purpose, int axis = noAxis) const noexcept { return *controls[(size_t) slotControl (purpose, axis)]; }
};

// One place in the chain: holds an instance of every effect type and feeds the selected one
// with X and Y, either constant for the block or from the slot's step sequencers.
class EffectSlot
{
public:
    explicit EffectSlot (const SlotParameterValues& parameterValues);

    void prepare (double sampleRate, int maximumBlockSize);
    // Every effect starts afresh as after a prepare. Only an effect that plays can be heard, so each
    // one is reset when it next plays: a restart on the audio thread clears six effects' memory, not all.
    void restartEffects() noexcept { staleEffects.set(); }
    // Plays the selected effect over the buffer, unless the slot is bypassed.
    void process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead);
    bool sequencerRuns (int axis) const noexcept { return values.of (SlotControlPurpose::sequencerSwitch, axis).load() > 0.5f; }

    StepSequencer& getSequencer (int axis) noexcept { return sequencers[(size_t) axis]; }
    const SlotParameterValues& getParameterValues() const noexcept { return values; }
    EffectProcessor& getEffect (int type) noexcept { return *effects[(size_t) juce::jlimit (0, numEffectTypes - 1, type)]; }

private:
    void renderControl (int axis, int numSamples, juce::AudioPlayHead* playHead, bool effectReadsControls);
    int steppedSetting (SlotControlPurpose purpose, int axis) const noexcept;
    void silenceIfNonFinite (juce::AudioBuffer<float>& buffer, EffectProcessor& effect);

    SlotParameterValues values;
    juce::AudioBuffer<float> controls;
    std::vector<std::unique_ptr<EffectProcessor>> effects;
    std::array<StepSequencer, 2> sequencers;
    std::bitset<numEffectTypes> staleEffects;
    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 512;
};
} // namespace Torvelle
