#pragma once

#include "EffectProcessor.h"
#include "KernelScratch.h"

#include <memory>

namespace Torvelle
{
// A new instance of the effect class listed for typeIndex in the type table (THRU for 0).
// Effects given a scratch run on it; without one each effect owns its buffers.
std::unique_ptr<EffectProcessor> createEffect (int typeIndex, std::shared_ptr<KernelScratch> scratch = nullptr);
} // namespace Torvelle
