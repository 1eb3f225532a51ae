#pragma once

#include "EffectProcessor.h"
#include "KernelEffect.h"
#include "KernelScratch.h"
#include "kernels/DelaysReverbKernels.h"
#include "kernels/DistortionKernels.h"
#include "kernels/ModulationFormantKernels.h"
#include "kernels/PanAmpEqualisersKernels.h"
#include "kernels/PitchLoopTransientSpectralKernels.h"
#include "kernels/ResonantFiltersKernels.h"

#include <array>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

namespace Torvelle
{
// What the editor shows of an effect type: its name, its place in the picker (a category, which
// gives its colour, and a position in that category's row) and the description of its tile.
struct EffectTypeFacts
{
    const char* name;
    int category;
    int position;
    const char* description;
};

// One effect type: its facts and the kernel its effects run (void for THRU, which runs none).
template <typename Kernel>
struct EffectTypeRow
{
    using KernelType = Kernel;

    EffectTypeFacts facts;

    // A new effect of this type. Given a scratch it runs on it, without one it owns its buffers.
    static std::unique_ptr<EffectProcessor> make ([[maybe_unused]] std::shared_ptr<KernelScratch> scratch)
    {
        if constexpr (std::is_void_v<Kernel>)
            return std::make_unique<EffectProcessor>();
        else
        {
            auto effect = std::make_unique<KernelEffect<Kernel>>();
            if (scratch != nullptr)
                effect->shareScratch (std::move (scratch));
            return effect;
        }
    }
};

// Every effect type, in type-index order. Presets and host automation keep the index, so a row never
// moves and a new type goes at the end. The factory, the type table, the number of types (and with
// it the type parameter's range) and the tests that loop over every kernel all follow this table.
inline constexpr std::tuple effectRegistry {
    EffectTypeRow<void> { { "THRU", 0, 0, "A dummy processor that lets the signal pass through." } },
    EffectTypeRow<GainPanKernel> { { "PAN AMP", 0, 1, "This processor alters the stereo position of the signal on the X axis and its amplitude on the Y axis. The values are interpolated for smooth changes." } },
    EffectTypeRow<PingPongKernel> { { "PING-PONG", 2, 0, "A tempo-synced ping pong delay.\nThe X axis controls the delay time while the Y axis controls the effect depth." } },
    EffectTypeRow<DampMetalKernel> { { "METALIZER", 2, 1, "A metalizer effect with feedback damping.\nThe X axis controls the delay time while the Y axis controls the effect depth." } },
    EffectTypeRow<RingTrasherKernel> { { "RING TRASHER", 4, 2, "A nasty saturated ring-modulator based on a phase distortion oscillator.\nThe X axis controls the oscillator frequency while the Y axis controls the effect depth." } },
    EffectTypeRow<ChoreKernel> { { "CHORE", 3, 0, "A chorus effect.\nThe X axis controls the modulation rate while the Y axis controls the feedback." } },
    EffectTypeRow<DrillaKernel> { { "DRILLA", 5, 1, "This effect loops small chunks of its input.\nThe X axis controls the chunk size, proportional to the tempo, while the Y axis controls the effect depth." } },
    EffectTypeRow<PeakEQKernel> { { "PEAK EQ", 0, 2, "A classic single band Equalizer peak filter. This effect boosts the amplitude at the cutoff frequency.\nThe X axis controls the cutoff frequency of the filter and the Y axis controls the peak gain and Q at the cutoff frequency." } },
    EffectTypeRow<NotchEQKernel> { { "NOTCH EQ", 0, 3, "A classic single band Equalizer notch filter. This effect attenuates the amplitude at the cutoff frequency.\nThe X axis controls the cutoff frequency of the filter and the Y axis controls the gain and Q at the cutoff frequency (lower values attenuate the amplitude)." } },
    EffectTypeRow<LowpassKernel> { { "LPF", 1, 0, "A resonant lowpass filter : the frequencies above the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." } },
    EffectTypeRow<HighpassKernel> { { "HPF", 1, 1, "A resonant highpass filter : the frequencies below the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." } },
    EffectTypeRow<BandpassKernel> { { "BPF", 1, 2, "A resonant bandpass filter : it emphasizes the frequencies around the cutoff frequency while lowering the others.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." } },
    EffectTypeRow<ScreamoKernel> { { "SCREAMO", 1, 3, "A resonant lowpass filter with a much more agressive sound than the regular LPF : the frequencies above the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." } },
    EffectTypeRow<BotDelayKernel> { { "BOT DELAY", 2, 2, "A tempo-synced delay with a some pitch-shifting in the feedback path.\nThe X axis controls the delay time while the Y axis controls the effect depth." } },
    EffectTypeRow<LofiKernel> { { "LOFI", 4, 3, "This processor applies bit crushing and samplerate reduction to the signal.\nThe X axis controls the samplerate reduction amount while the Y axis controls the bit depth." } },
    EffectTypeRow<VerbKernel> { { "VERB", 2, 3, "A reverberation effect.\nThe X axis controls the reverberation time while the Y axis controls the effect mix." } },
    EffectTypeRow<PitchaKernel> { { "PITCHA", 5, 0, "A simple pitch-shifter.\nThe X axis controls the pitch in the range -12 to +12 semitones while the Y axis controls the effect mix." } },
    EffectTypeRow<RingKernel> { { "RING", 3, 2, "This processor applies ring-modulation to the signal.\nThe X axis controls the modulation oscillator frequency while the Y axis controls the effect mix." } },
    EffectTypeRow<PhasedKernel> { { "PHASED", 3, 1, "A phase shifter.\nThe X axis controls the frequency while the Y axis controls the feedback." } },
    EffectTypeRow<SaturateKernel> { { "SATURATE", 4, 0, "A regular saturation effect.\nThe X axis controls the drive amount while the Y axis controls the effect mix." } },
    EffectTypeRow<FoldKernel> { { "FOLD", 4, 1, "A foldover distortion.\nThe X axis controls the drive amount while the Y axis controls the effect mix." } },
    EffectTypeRow<TransientKernel> { { "TRANSIENT", 5, 2, "This processor keeps only the transients of the input signal.\nThe X axis controls the envelope release time while the Y axis controls the detection sensitivity.\nThis effect works best on percussive sounds." } },
    EffectTypeRow<VowelKernel> { { "VOWEL", 3, 3, "A formant filter.\nThe X axis sets the vowel while the Y axis controls the bandwidth." } },
    EffectTypeRow<ResynthKernel> { { "SPECTRE", 5, 3, "A weird frequency mangler.\nThe X axis controls the fundamental frequency while the Y axis controls the delay times." } },
};

using EffectRegistry = std::remove_const_t<decltype (effectRegistry)>;

// The facts of every row, in type-index order.
inline constexpr auto effectTypeFacts = std::apply ([] (const auto&... rows)
                                                    { return std::array<EffectTypeFacts, sizeof... (rows)> { rows.facts... }; },
                                                    effectRegistry);
} // namespace Torvelle
