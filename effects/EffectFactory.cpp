#include "EffectFactory.h"

#include "DelaysReverb.h"
#include "Distortion.h"
#include "ModulationFormant.h"
#include "PanAmpEqualisers.h"
#include "PitchLoopTransientSpectral.h"
#include "ResonantFilters.h"

namespace Torvelle
{
std::unique_ptr<EffectProcessor> createEffect (int typeIndex)
{
    switch (typeIndex)
    {
        case 1:  return std::make_unique<GainPanProcessor>();
        case 2:  return std::make_unique<PingPongProcessor>();
        case 3:  return std::make_unique<DampMetalProcessor>();
        case 4:  return std::make_unique<RingTrasherProcessor>();
        case 5:  return std::make_unique<ChoreProcessor>();
        case 6:  return std::make_unique<DrillaProcessor>();
        case 7:  return std::make_unique<PeakEQProcessor>();
        case 8:  return std::make_unique<NotchEQProcessor>();
        case 9:  return std::make_unique<LowpassProcessor>();
        case 10: return std::make_unique<HighpassProcessor>();
        case 11: return std::make_unique<BandpassProcessor>();
        case 12: return std::make_unique<ScreamoProcessor>();
        case 13: return std::make_unique<BotDelayProcessor>();
        case 14: return std::make_unique<LofiProcessor>();
        case 15: return std::make_unique<VerbProcessor>();
        case 16: return std::make_unique<PitchaProcessor>();
        case 17: return std::make_unique<RingProcessor>();
        case 18: return std::make_unique<PhasedProcessor>();
        case 19: return std::make_unique<SaturateProcessor>();
        case 20: return std::make_unique<FoldProcessor>();
        case 21: return std::make_unique<TransientProcessor>();
        case 22: return std::make_unique<VowelProcessor>();
        case 23: return std::make_unique<ResynthProcessor>();
        default:
            return std::make_unique<EffectProcessor>();
    }
}
} // namespace Torvelle
