#pragma once

#include "EffectProcessor.h"
#include "KernelScratch.h"

#include <memory>

namespace Torvelle
{
// A new effect of the registry's row for typeIndex (THRU for 0 and for an index of no row).
// Effects given a scratch run on it; without one each effect owns its buffers.
std::unique_ptr<EffectProcessor> createEffect (int typeIndex, std::shared_ptr<KernelScratch> scratch = nullptr);
} // namespace Torvelle
