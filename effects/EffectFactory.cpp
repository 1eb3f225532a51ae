#include "EffectFactory.h"

#include "DelaysReverb.h"
#include "PanAmpEqualisers.h"
#include "ResonantFilters.h"

namespace Torvelle
{
std::unique_ptr<EffectProcessor> createEffect (int typeIndex)
{
    switch (typeIndex)
    {
        case 1: return std::make_unique<GainPanProcessor>();
        case 2: return std::make_unique<PingPongProcessor>();
        case 3: return std::make_unique<DampMetalProcessor>();
        case 7: return std::make_unique<PeakEQProcessor>();
        case 8: return std::make_unique<NotchEQProcessor>();
        case 9: return std::make_unique<LowpassProcessor>();
        case 10: return std::make_unique<HighpassProcessor>();
        case 11: return std::make_unique<BandpassProcessor>();
        case 12: return std::make_unique<ScreamoProcessor>();
        case 13: return std::make_unique<BotDelayProcessor>();
        case 15: return std::make_unique<VerbProcessor>();
        default:
            return std::make_unique<EffectProcessor>();
    }
}
} // namespace Torvelle
