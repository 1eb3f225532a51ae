#pragma once

#include "StepSequencer.h"
#include "effects/EffectProcessor.h"
#include "effects/EffectTypeCount.h"

#include <array>
#include <bitset>
#include <memory>
#include <vector>

namespace Torvelle
{
// Raw parameter values of one sequencer: active, divisions, steps, direction.
struct SequencerParameterValues
{
    std::atomic<float>* active = nullptr;
    std::atomic<float>* divisions = nullptr;
    std::atomic<float>* steps = nullptr;
    std::atomic<float>* direction = nullptr;
};

struct SlotParameterValues
{
    std::atomic<float>* x = nullptr;
    std::atomic<float>* y = nullptr;
    std::atomic<float>* type = nullptr;
    std::atomic<float>* bypass = nullptr;
    SequencerParameterValues xSequencer, ySequencer;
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
    void process (juce::AudioBuffer<float>& buffer, int type, juce::AudioPlayHead* playHead);

    StepSequencer& getSequencer (int axis) noexcept { return sequencers[(size_t) axis]; }
    const SlotParameterValues& getParameterValues() const noexcept { return values; }
    EffectProcessor& getEffect (int type) noexcept { return *effects[(size_t) juce::jlimit (0, numEffectTypes - 1, type)]; }

private:
    void renderControl (int axis, const SequencerParameterValues& sequencer, const std::atomic<float>& constant, int numSamples,
                        juce::AudioPlayHead* playHead, bool effectReadsControls);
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
