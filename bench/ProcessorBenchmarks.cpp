#include "core/plugin/TorvelleAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Torvelle;

namespace
{
constexpr double sampleRate = 48000.0;

void setParameter (TorvelleAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The whole processor with six THRU slots at unity gains and full wet: what the chain costs
// around the effects (gains, DC blocker, mix, scope), per stereo frame and per block. At small
// blocks, as musicians playing live set their hosts, the fixed cost of each block dominates.
// A one-sample block shows that fixed cost almost alone.
void emptyChain (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = std::make_unique<TorvelleAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    for (int slot = 0; slot < 6; ++slot)
        setParameter (*processor, "fx_type_ctl_" + juce::String (slot), 0.0f);
    setParameter (*processor, "Input_Amp", 0.0f);
    setParameter (*processor, "Output_Amp", 0.0f);
    setParameter (*processor, "Dry_Wet", 100.0f);

    juce::AudioBuffer<float> source (2, blockSize), audio (2, blockSize);
    juce::Random random (1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (channel, i, random.nextFloat() - 0.5f);
    juce::MidiBuffer midi;

    // Hosts usually run their audio threads with denormals flushed (peerbench does).
    const juce::ScopedNoDenormals hostFlushesDenormals;
    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            audio.copyFrom (channel, 0, source, channel, 0, blockSize);
        processor->processBlock (audio, midi);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    state.counters["per_stereo_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_block"] = benchmark::Counter (static_cast<double> (state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (emptyChain)->Arg (1)->Arg (32)->Arg (256);
} // namespace
