#pragma once

#include "EditableState.h"
#include "core/engine/StepStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace Torvelle
{
// The parameter and step values a program change replaced, so that undo can go back to them. The
// audio thread captures them before it applies the first change the message thread has yet to
// finish; whoever finishes the change reads them. Every value is atomic on its own, so a reader
// on a host's thread never races the audio thread, and capturing allocates nothing.
class ProgramChangeOrigin
{
public:
    explicit ProgramChangeOrigin (int numParameters)
        : size ((size_t) juce::jmax (0, numParameters)), parameterValues (std::make_unique<std::atomic<float>[]> (size))
    {
    }

    void capture (const juce::Array<juce::AudioProcessorParameter*>& parameters, const StepStore& steps) noexcept
    {
        for (size_t i = 0; i < size && (int) i < parameters.size(); ++i)
            parameterValues[i].store (parameters[(int) i]->getValue());

        for (int slot = 0; slot < numSlots; ++slot)
            for (int axis = 0; axis < StepStore::numAxes; ++axis)
                stepValues.setRow (slot, axis, steps.getRow (slot, axis));
    }

    // Fills the parameters and steps of a state; the rest belongs to the message thread.
    void copyTo (EditableState& into) const
    {
        into.parameters.resize (size);
        for (size_t i = 0; i < size; ++i)
            into.parameters[i] = parameterValues[i].load();

        for (int slot = 0; slot < numSlots; ++slot)
            for (int axis = 0; axis < StepStore::numAxes; ++axis)
                into.steps[(size_t) slot][(size_t) axis] = stepValues.getRow (slot, axis);
    }

private:
    size_t size;
    std::unique_ptr<std::atomic<float>[]> parameterValues;
    StepStore stepValues;

    JUCE_DECLARE_NON_COPYABLE (ProgramChangeOrigin)
};
} // namespace Torvelle
