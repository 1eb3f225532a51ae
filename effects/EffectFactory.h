#pragma once

#include "EffectProcessor.h"

#include <memory>

namespace Torvelle
{
// A new instance of the effect class listed for typeIndex in the type table (THRU for 0).
std::unique_ptr<EffectProcessor> createEffect (int typeIndex);
} // namespace Torvelle
