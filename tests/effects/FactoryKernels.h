#pragma once

#include "../../effects/EffectFactory.h"
#include "../../effects/EffectTypeTable.h"
#include "../../effects/KernelEffect.h"
#include "../../effects/kernels/DelaysReverbKernels.h"
#include "../../effects/kernels/DistortionKernels.h"
#include "../../effects/kernels/ModulationFormantKernels.h"
#include "../../effects/kernels/PanAmpEqualisersKernels.h"
#include "../../effects/kernels/PitchLoopTransientSpectralKernels.h"
#include "../../effects/kernels/ResonantFiltersKernels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

// Finds the kernel behind each effect type the factory builds, so that kernel tests can be driven
// by the type table: a type whose kernel is missing from the list below is reported, not skipped.
namespace Torvelle::kerneltests
{
template <typename Kernel>
struct KernelTag
{
    using type = Kernel;
};

using WrappedKernels = std::tuple<GainPanKernel, PeakEQKernel, NotchEQKernel,
                                  LowpassKernel, HighpassKernel, BandpassKernel, ScreamoKernel,
                                  PingPongKernel, DampMetalKernel, BotDelayKernel, VerbKernel,
                                  ChoreKernel, PhasedKernel, RingKernel, VowelKernel,
                                  SaturateKernel, FoldKernel, RingTrasherKernel, LofiKernel,
                                  PitchaKernel, DrillaKernel, TransientKernel, ResynthKernel>;

template <typename Body, typename... Kernels>
bool visitWrappedKernel (EffectProcessor& effect, Body& body, std::tuple<Kernels...>*)
{
    const auto tryKernel = [&] (auto tag)
    {
        using Kernel = typename decltype (tag)::type;
        if (dynamic_cast<KernelEffect<Kernel>*> (&effect) == nullptr)
            return false;
        body (tag);
        return true;
    };
    return (tryKernel (KernelTag<Kernels> {}) || ...);
}

// Calls body with a KernelTag of the kernel the factory wraps for typeIndex, and fails the test
// if the factory's effect wraps none of the listed kernels.
template <typename Body>
void forKernelOfType (int typeIndex, Body&& body)
{
    const auto effect = createEffect (typeIndex);
    if (! visitWrappedKernel (*effect, body, static_cast<WrappedKernels*> (nullptr)))
        ADD_FAILURE() << "the effect of type " << typeIndex << " wraps no kernel of WrappedKernels";
}

// Every type after THRU, as test parameters named after the type.
inline auto everyEffectType()
{
    return ::testing::Range (1, numEffectTypes);
}

inline std::string typeNameForTest (const ::testing::TestParamInfo<int>& info)
{
    std::string name;
    for (const auto c : EffectTypeTable().entries[(std::size_t) info.param].name.toStdString())
        if (std::isalnum ((unsigned char) c))
            name += c;
    return name;
}
} // namespace Torvelle::kerneltests
