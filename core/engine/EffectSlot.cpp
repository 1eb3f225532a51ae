#include "EffectSlot.h"

#include "FiniteSignal.h"
#include "effects/EffectFactory.h"

namespace Torvelle
{
EffectSlot::EffectSlot (const SlotParameterValues& parameterValues)
    : values (parameterValues),
      controls (2, 512)
{
    // Only the selected effect runs, so all of them can work in the same double buffers.
    const auto scratch = std::make_shared<KernelScratch>();
    effects.reserve (numEffectTypes);
    for (int type = 0; type < numEffectTypes; ++type)
        effects.push_back (createEffect (type, scratch));
    controls.clear();
}

void EffectSlot::prepare (double sampleRate, int maximumBlockSize)
{
    preparedSampleRate = sampleRate;
    preparedBlockSize = maximumBlockSize;
    for (auto& effect : effects)
        effect->prepare (sampleRate, maximumBlockSize);
    staleEffects.reset();

    for (auto& sequencer : sequencers)
        sequencer.setSampleRate (sampleRate);

    controls.setSize (2, maximumBlockSize + 32, false, false, true);
    controls.clear();
}

int EffectSlot::steppedSetting (SlotControlPurpose purpose, int axis) const noexcept
{
    const auto control = slotControl (purpose, axis);
    return steppedValue (control, values[control].load());
}

void EffectSlot::renderControl (int axis, int numSamples, juce::AudioPlayHead* playHead, bool effectReadsControls)
{
    float* destination = controls.getWritePointer (axis);
    // A running sequencer moves on whatever the effect does; a constant nobody reads is not written.
    // A sequencer reads its settings only when it renders, so only a running one needs them.
    if (sequencerRuns (axis))
    {
        auto& stepSequencer = sequencers[(size_t) axis];
        stepSequencer.setDivisions (steppedSetting (SlotControlPurpose::sequencerRate, axis));
        stepSequencer.setSteps (steppedSetting (SlotControlPurpose::sequencerLength, axis));
        stepSequencer.setDirection (steppedSetting (SlotControlPurpose::sequencerDirection, axis));
        stepSequencer.render (destination, numSamples, playHead);
    }
    else if (effectReadsControls)
        juce::FloatVectorOperations::fill (destination, finiteOr (values.of (SlotControlPurpose::position, axis).load(), 0.0f), numSamples);
}

void EffectSlot::process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead)
{
    if (values[bypass].load() > 0.5f)
        return;

    const int numSamples = buffer.getNumSamples();
    const int type = effectTypeIndex (values[effectType].load());
    // THRU reads no controls, so for it only running sequencers render, as they move on whatever plays;
    // skipping the rest keeps an empty chain cheap at small blocks.
    const bool thru = type == 0;
    for (int axis = 0; axis < (int) sequencers.size(); ++axis)
        if (! thru || sequencerRuns (axis))
            renderControl (axis, numSamples, playHead, ! thru);

    if (thru)
        return;

    const auto index = (size_t) type;
    auto& effect = *effects[index];
    if (staleEffects.test (index))
    {
        effect.prepare (preparedSampleRate, preparedBlockSize);
        staleEffects.reset (index);
    }
    effect.process (buffer, controls, playHead);
    silenceIfNonFinite (buffer, effect);
}

void EffectSlot::silenceIfNonFinite (juce::AudioBuffer<float>& buffer, EffectProcessor& effect)
{
    const int numSamples = buffer.getNumSamples();
    if (allFinite (buffer.getReadPointer (0), numSamples) && allFinite (buffer.getReadPointer (1), numSamples))
        return;

    // Whatever made the effect produce it is now in its memory: start the effect afresh, and pass
    // silence on rather than the bad values.
    effect.prepare (preparedSampleRate, preparedBlockSize);
    buffer.clear();
}
} // namespace Torvelle
