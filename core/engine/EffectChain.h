#pragma once

#include "BlockViewModes.h"
#include "ChainEditWriter.h"
#include "EffectSlot.h"
#include "SlotSnapshot.h"
#include "StepStore.h"

#include <juce_core/juce_core.h>

namespace Torvelle
{
// The six effect slots, processed in series from slot 0 to slot 5, and the edits that treat a slot
// as a whole. The edits run on the message thread; they read the values the audio thread plays
// (the parameters' raw values, the step values) and hand every control they change to a writer.
class EffectChain
{
public:
    EffectChain (const std::array<SlotParameterValues, numSlots>& slotValues, StepStore& steps, BlockViewModes& viewModes);

    void prepare (double sampleRate, int maximumBlockSize);
    // Every effect of every slot starts afresh, as after a prepare; safe on the audio thread.
    void restartEffects() noexcept;

    // Audio thread: tells the editor the step each sequencer plays.
    void publishPlayingSteps() noexcept;
    // Audio thread: runs the buffer through the six slots, each with its running sequencers' step values.
    void process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead);

    EffectSlot& getSlot (int slot) noexcept { return slots[(size_t) slot]; }

    SlotSnapshot captureSlot (int slot) const;
    // Gives the slot every value of the snapshot.
    void applySlot (int slot, const SlotSnapshot& snapshot, ChainEditWriter& writer);
    // Moves the effect of one slot to another, with every control that moves with an effect, its
    // steps and its view mode; the slots in between shift by one towards the source.
    void moveEffect (int from, int to, ChainEditWriter& writer);
    // Draws all the steps of one axis of a slot anew, each uniformly in [0, 1).
    void randomizeSteps (int slot, int axis, juce::Random& random, ChainEditWriter& writer);

private:
    static bool isSlot (int slot) noexcept { return slot >= 0 && slot < numSlots; }
    // Writes the snapshot's values of the controls that have all the roles asked for (every
    // control for none), its steps and its view mode, where they differ from the slot's.
    void place (int slot, const SlotSnapshot& snapshot, unsigned requiredRoles, ChainEditWriter& writer);

    std::vector<EffectSlot> slots;
    StepStore& steps;
    BlockViewModes& viewModes;
};
} // namespace Torvelle
