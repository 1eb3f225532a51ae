#include "EffectFactory.h"

#include "DelaysReverb.h"
#include "Distortion.h"
#include "ModulationFormant.h"
#include "PanAmpEqualisers.h"
#include "PitchLoopTransientSpectral.h"
#include "ResonantFilters.h"

namespace Torvelle
{
namespace
{
template <typename Effect>
std::unique_ptr<EffectProcessor> make (std::shared_ptr<KernelScratch> scratch)
{
    auto effect = std::make_unique<Effect>();
    if (scratch != nullptr)
        effect->shareScratch (std::move (scratch));
    return effect;
}
} // namespace

std::unique_ptr<EffectProcessor> createEffect (int typeIndex, std::shared_ptr<KernelScratch> scratch)
{
    switch (typeIndex)
    {
        case 1:  return make<GainPanProcessor> (scratch);
        case 2:  return make<PingPongProcessor> (scratch);
        case 3:  return make<DampMetalProcessor> (scratch);
        case 4:  return make<RingTrasherProcessor> (scratch);
        case 5:  return make<ChoreProcessor> (scratch);
        case 6:  return make<DrillaProcessor> (scratch);
        case 7:  return make<PeakEQProcessor> (scratch);
        case 8:  return make<NotchEQProcessor> (scratch);
        case 9:  return make<LowpassProcessor> (scratch);
        case 10: return make<HighpassProcessor> (scratch);
        case 11: return make<BandpassProcessor> (scratch);
        case 12: return make<ScreamoProcessor> (scratch);
        case 13: return make<BotDelayProcessor> (scratch);
        case 14: return make<LofiProcessor> (scratch);
        case 15: return make<VerbProcessor> (scratch);
        case 16: return make<PitchaProcessor> (scratch);
        case 17: return make<RingProcessor> (scratch);
        case 18: return make<PhasedProcessor> (scratch);
        case 19: return make<SaturateProcessor> (scratch);
        case 20: return make<FoldProcessor> (scratch);
        case 21: return make<TransientProcessor> (scratch);
        case 22: return make<VowelProcessor> (scratch);
        case 23: return make<ResynthProcessor> (scratch);
        default:
            return std::make_unique<EffectProcessor>();
    }
}
} // namespace Torvelle
