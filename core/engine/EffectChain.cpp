/*
 * Builds the six EffectSlots from their parameter values and runs them in series on the audio
 * thread, handing each running sequencer its step values from the shared StepStore. The whole-slot
 * edits (apply, move, randomize) run through place or write steps directly. Controls that change
 * go to a ChainEditWriter. Steps and view modes are written into their stores, marked replaced and
 * reported with a single stateChangedOutsideParameters call.
 */
#include "EffectChain.h"

namespace Torvelle
{
EffectChain::EffectChain (const std::array<SlotParameterValues, numSlots>& slotValues, StepStore& stepValues, BlockViewModes& modes)
    : steps (stepValues), viewModes (modes)
{
    // Reserving all six places up front keeps emplace_back from reallocating the vector while the
    // slots are built.
    slots.reserve (slotValues.size());
    for (const auto& values : slotValues)
        slots.emplace_back (values);
}

void EffectChain::prepare (double sampleRate, int maximumBlockSize)
{
    for (auto& slot : slots)
        slot.prepare (sampleRate, maximumBlockSize);
}

void EffectChain::restartEffects() noexcept
{
    for (auto& slot : slots)
        slot.restartEffects();
}

void EffectChain::publishPlayingSteps() noexcept
{
    for (int slot = 0; slot < numSlots; ++slot)
        for (int axis = 0; axis < StepStore::numAxes; ++axis)
            steps.setPlayingStep (slot, axis, slots[(size_t) slot].getSequencer (axis).getCurrentStep());
}

void EffectChain::process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& effectSlot = slots[(size_t) slot];
        // A sequencer reads its values only while it runs, so only running ones need them.
        for (int axis = 0; axis < StepStore::numAxes; ++axis)
        {
            if (effectSlot.sequencerRuns (axis))
            {
                const auto row = steps.getRow (slot, axis);
                for (int step = 0; step < numSequencerSteps; ++step)
                    effectSlot.getSequencer (axis).setValue (step, juce::jlimit (0.0f, 1.0f, row[(size_t) step]));
            }
        }

        effectSlot.process (buffer, playHead);
    }
}

SlotSnapshot EffectChain::captureSlot (int slot) const
{
    SlotSnapshot snapshot;
    // An out-of-range slot yields a default-constructed snapshot.
    if (! isSlot (slot))
        return snapshot;

    const auto& values = slots[(size_t) slot].getParameterValues();
    for (size_t control = 0; control < snapshot.controls.size(); ++control)
        snapshot.controls[control] = values[(SlotParameter) control].load();
    for (int axis = 0; axis < StepStore::numAxes; ++axis)
        snapshot.steps[(size_t) axis] = steps.getRow (slot, axis);
    snapshot.viewMode = viewModes.get (slot);
    return snapshot;
}

void EffectChain::applySlot (int slot, const SlotSnapshot& snapshot, ChainEditWriter& writer)
{
    // A role mask of 0 matches every control, because (roles & 0) == 0 always holds.
    if (isSlot (slot))
        place (slot, snapshot, 0, writer);
}

void EffectChain::moveEffect (int from, int to, ChainEditWriter& writer)
{
    if (! isSlot (from) || ! isSlot (to) || from == to)
        return;

    // All six slots are captured before any write, because place overwrites step rows and view
    // modes at once. Without the capture, a later slot would read a neighbour that was already
    // shifted.
    std::array<SlotSnapshot, numSlots> before;
    for (int slot = 0; slot < numSlots; ++slot)
        before[(size_t) slot] = captureSlot (slot);

    // From 1 to 4: slots 1, 2 and 3 take the captures of 2, 3 and 4, and slot 4 takes slot 1's.
    // From 4 to 1: slots 4, 3 and 2 take 3, 2 and 1, and slot 1 takes slot 4's.
    const int towardsDestination = from < to ? 1 : -1;
    for (int slot = from; slot != to; slot += towardsDestination)
        place (slot, before[(size_t) (slot + towardsDestination)], movesWithEffect, writer);
    place (to, before[(size_t) from], movesWithEffect, writer);
}

void EffectChain::randomizeSteps (int slot, int axis, juce::Random& random, ChainEditWriter& writer)
{
    if (! isSlot (slot) || axis < 0 || axis >= StepStore::numAxes)
        return;

    StepStore::Row row;
    for (auto& step : row)
        step = random.nextFloat();
    // Unlike place, this always marks the row replaced and notifies the writer, even if the drawn
    // values equal the old ones.
    steps.setRow (slot, axis, row);
    steps.markReplaced();
    writer.stateChangedOutsideParameters();
}

void EffectChain::place (int slot, const SlotSnapshot& snapshot, unsigned requiredRoles, ChainEditWriter& writer)
{
    const auto& values = slots[(size_t) slot].getParameterValues();
    for (size_t row = 0; row < slotParameterDefinitions.size(); ++row)
    {
        const auto control = (SlotParameter) row;
        // A control is written only when it has every required role and its value differs exactly
        // from the snapshot's. Unchanged controls therefore produce no write.
        if ((slotParameterDefinitions[row].roles & requiredRoles) == requiredRoles && values[control].load() != snapshot.controls[row])
            writer.writeControl (slot, control, snapshot.controls[row]);
    }

    bool outsideParametersChanged = false;
    for (int axis = 0; axis < StepStore::numAxes; ++axis)
    {
        if (steps.getRow (slot, axis) != snapshot.steps[(size_t) axis])
        {
            steps.setRow (slot, axis, snapshot.steps[(size_t) axis]);
            steps.markReplaced();
            outsideParametersChanged = true;
        }
    }

    if (viewModes.set (slot, snapshot.viewMode))
    {
        viewModes.markReplaced();
        outsideParametersChanged = true;
    }

    // One notification covers any mix of changed step rows and view mode.
    if (outsideParametersChanged)
        writer.stateChangedOutsideParameters();
}
} // namespace Torvelle
