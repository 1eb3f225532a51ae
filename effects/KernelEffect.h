#pragma once

#include "EffectProcessor.h"
#include "HostTempo.h"
#include "KernelScratch.h"

#include <memory>
#include <type_traits>

namespace Torvelle
{
// What KernelEffect asks of a kernel, each part detected alone so that a missing one is named.
template <typename Kernel, typename = void>
struct HasKernelReset : std::false_type {};

template <typename Kernel>
struct HasKernelReset<Kernel, std::void_t<decltype (std::declval<Kernel&>().reset (48000.0, 512))>> : std::true_type {};

// run returns nothing: nobody would read a status it returned.
template <typename Kernel, typename = void>
struct HasKernelRun : std::false_type {};

template <typename Kernel>
struct HasKernelRun<Kernel, std::enable_if_t<std::is_void_v<decltype (std::declval<Kernel&>().run (std::declval<const double* const*>(),
                                                                                                     std::declval<double* const*>(), 512))>>>
    : std::true_type {};

template <typename Kernel, typename = void>
struct IsTempoAware : std::false_type {};

template <typename Kernel>
struct IsTempoAware<Kernel, std::void_t<decltype (std::declval<Kernel&>().tempo)>> : std::true_type {};

template <typename Kernel>
constexpr bool hasDoubleTempoOrNone() noexcept
{
    if constexpr (IsTempoAware<Kernel>::value)
        return std::is_same_v<decltype (Kernel::tempo), double>;
    else
        return true;
}

// Runs a double-precision kernel on the slot's float audio and controls.
// Kernels provide reset (sampleRate, blockSize) and run (inputs, outputs, numSamples), the inputs
// L, R, X, Y and the outputs L, R; those with a `tempo` member follow the host's tempo. The double
// buffers are the effect's own unless a slot shares its scratch among its effects.
template <typename Kernel>
class KernelEffect : public EffectProcessor
{
    static_assert (std::is_default_constructible_v<Kernel>, "a kernel needs a constructor without arguments");
    static_assert (HasKernelReset<Kernel>::value, "a kernel needs reset (double sampleRate, int blockSize)");
    static_assert (HasKernelRun<Kernel>::value,
                   "a kernel needs void run (const double* const* inputs, double* const* outputs, int numSamples), returning nothing");
    static_assert (hasDoubleTempoOrNone<Kernel>(), "a kernel's tempo member is a double, in beats per minute");

public:
    KernelEffect() : kernel (std::make_unique<Kernel>()) {}

    void shareScratch (std::shared_ptr<KernelScratch> slotScratch) { scratch = std::move (slotScratch); }

    void prepare (double sampleRate, int maximumBlockSize) override
    {
        if (scratch == nullptr)
            scratch = std::make_shared<KernelScratch>();
        scratch->prepare (maximumBlockSize + 32);
        kernel->reset (sampleRate, maximumBlockSize);
    }

    void process (juce::AudioBuffer<float>& audio, juce::AudioBuffer<float>& controls, juce::AudioPlayHead* playHead) override
    {
        if constexpr (IsTempoAware<Kernel>::value)
            kernel->tempo = hostTempo (playHead);

        auto& inputBuffer = scratch->inputs;
        auto& outputBuffer = scratch->outputs;
        const int n = audio.getNumSamples();
        jassert (n <= inputBuffer.getNumSamples() && audio.getNumChannels() >= 2 && controls.getNumChannels() >= 2);

        for (int channel = 0; channel < 2; ++channel)
        {
            copyToDouble (audio.getReadPointer (channel), inputBuffer.getWritePointer (channel), n);
            copyToDouble (controls.getReadPointer (channel), inputBuffer.getWritePointer (channel + 2), n);
        }

        kernel->run (inputBuffer.getArrayOfReadPointers(), outputBuffer.getArrayOfWritePointers(), n);

        for (int channel = 0; channel < 2; ++channel)
        {
            const double* source = outputBuffer.getReadPointer (channel);
            float* destination = audio.getWritePointer (channel);
            for (int i = 0; i < n; ++i)
                destination[i] = static_cast<float> (source[i]);
        }
    }

    Kernel& getKernel() noexcept { return *kernel; }

private:
    static void copyToDouble (const float* source, double* destination, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            destination[i] = static_cast<double> (source[i]);
    }

    std::unique_ptr<Kernel> kernel;
    std::shared_ptr<KernelScratch> scratch;
};
} // namespace Torvelle
