#pragma once

#include "EffectSlot.h"

namespace Torvelle
{
// The six effect slots, processed in series from slot 0 to slot 5.
class EffectChain
{
public:
    explicit EffectChain (const std::vector<SlotParameterValues>& slotValues);

    void prepare (double sampleRate, int maximumBlockSize);
    // Every effect of every slot starts afresh, as after a prepare; safe on the audio thread.
    void restartEffects() noexcept;

    std::vector<EffectSlot> slots;
    std::vector<std::atomic<float>*> typeValues;
};
} // namespace Torvelle
