/*
 * Times six effects processing one stereo block in series and reports how many times faster than
 * real time that runs. Effects are looked up by name in the type table, then created and prepared
 * before the timed loop. The source block is copied in fresh on every iteration, so each pass
 * starts from the same input with the same steady controls.
 */
#include "../effects/EffectFactory.h"
#include "../effects/EffectTypeTable.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

int typeIndexNamed (const juce::String& name)
{
    // SharedResourcePointer shares one table with any other holder alive at the time of the call.
    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
    for (int i = 0; i < Torvelle::numEffectTypes; ++i)
        if (table->entries[static_cast<std::size_t> (i)].name == name)
            return i;
    // Returning -1 tells the caller the name is absent, and heavyChain then skips with an error
    // instead of creating an effect from a bad index.
    return -1;
}

// Six slots of the costliest types in series, as the chain runs them; the real-time factor is
// seconds of audio processed per second of processor time.
void heavyChain (benchmark::State& state)
{
    std::vector<std::unique_ptr<Torvelle::EffectProcessor>> chain;
    for (const char* name : { "SPECTRE", "VERB", "SCREAMO", "BOT DELAY", "PITCHA", "CHORE" })
    {
        const int typeIndex = typeIndexNamed (name);
        // Skipping leaves the timed loop unrun, so no partial chain is ever measured.
        if (typeIndex < 0)
            return state.SkipWithError ("an effect of the chain is missing from the type table");
        chain.push_back (Torvelle::createEffect (typeIndex));
        chain.back()->prepare (sampleRate, blockSize);
    }

    juce::AudioBuffer<float> source (2, blockSize), audio (2, blockSize), controls (2, blockSize);
    juce::Random random (1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (channel, i, random.nextFloat() * 0.5f - 0.25f);
    controls.clear();
    juce::FloatVectorOperations::fill (controls.getWritePointer (0), 0.6f, blockSize);
    juce::FloatVectorOperations::fill (controls.getWritePointer (1), 0.7f, blockSize);

    for (auto _ : state)
    {
        // The processor runs every block in flush-to-zero mode.
        const juce::ScopedNoDenormals noDenormals;
        // Copying the source back on every block keeps the input identical; without it the chain
        // would reprocess its own output each time.
        for (int channel = 0; channel < 2; ++channel)
            audio.copyFrom (channel, 0, source, channel, 0, blockSize);
        for (auto& effect : chain)
            effect->process (audio, controls, nullptr);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    // Example: 1000 iterations of 256 samples are 256000 / 48000 ≈ 5.33 s of audio, and kIsRate
    // divides that by the elapsed time, so 0.1 s of processing gives a factor of about 53.
    state.counters["realtime_factor"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK (heavyChain)->Unit (benchmark::kMicrosecond);
} // namespace
