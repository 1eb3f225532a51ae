#include "EffectFactory.h"

#include "Distortion.h"
#include "ModulationFormant.h"
#include "PitchLoopTransientSpectral.h"

namespace Torvelle
{
std::unique_ptr<EffectProcessor> createEffect (int typeIndex)
{
    switch (typeIndex)
    {
        case 4:  return std::make_unique<RingTrasherProcessor>();
        case 5:  return std::make_unique<ChoreProcessor>();
        case 6:  return std::make_unique<DrillaProcessor>();
        case 14: return std::make_unique<LofiProcessor>();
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
