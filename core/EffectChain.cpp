/*
 * Builds one slot per entry of parameter values and keeps each slot's type value in a second
 * vector in the same order. Prepare and restart simply pass on to every slot.
 */
#include "EffectChain.h"

namespace Torvelle
{
EffectChain::EffectChain (const std::vector<SlotParameterValues>& slotValues)
{
    slots.reserve (slotValues.size());
    for (const auto& values : slotValues)
    {
        slots.emplace_back (values);
        typeValues.push_back (values.type);
    }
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
} // namespace Torvelle
