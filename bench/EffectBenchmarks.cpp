#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace
{
using namespace Torvelle;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int sourceLength = 48000;        // one second of noise, replayed block by block
constexpr int stepLength = 6000;           // a sixteenth at 120 beats per minute
constexpr int numSteps = 16;

enum class Controls
{
    fixed,     // X = 0.5, Y = 0.5
    stepped    // a 16-step sequence of random values per axis
};

struct BenchmarkSignals
{
    juce::AudioBuffer<float> source { 2, sourceLength };
    juce::AudioBuffer<float> controls { 2, sourceLength };

    explicit BenchmarkSignals (Controls mode)
    {
        std::mt19937 random (1);
        std::uniform_real_distribution<float> audio (-1.0f, 1.0f), value (0.0f, 1.0f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < sourceLength; ++i)
                source.setSample (channel, i, audio (random));

        float steps[2][numSteps];
        for (auto& axis : steps)
            for (auto& step : axis)
                step = value (random);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < sourceLength; ++i)
                controls.setSample (channel, i, mode == Controls::fixed ? 0.5f : steps[channel][(i / stepLength) % numSteps]);
    }
};

void processEffect (benchmark::State& state, int type, Controls mode)
{
    const BenchmarkSignals signals (mode);
    auto effect = createEffect (type);
    effect->prepare (sampleRate, blockSize);
    juce::AudioBuffer<float> audio (2, blockSize), controls (2, blockSize);

    int position = 0;
    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            audio.copyFrom (channel, 0, signals.source, channel, position, blockSize);
            controls.copyFrom (channel, 0, signals.controls, channel, position, blockSize);
        }
        effect->process (audio, controls, nullptr);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
        benchmark::ClobberMemory();
        position = (position + blockSize) % (sourceLength - blockSize);
    }
    // Shown as time per stereo sample (e.g. "14.2ns").
    state.counters["per_stereo_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool registered = []
{
    const EffectTypeTable table;
    for (int type = 0; type < EffectTypeTable::numTypes; ++type)
    {
        const std::string name = std::to_string (type) + " " + table.entries[static_cast<std::size_t> (type)].name.toStdString();
        benchmark::RegisterBenchmark (("Effect/" + name + "/fixed").c_str(), processEffect, type, Controls::fixed);
        benchmark::RegisterBenchmark (("Effect/" + name + "/stepped").c_str(), processEffect, type, Controls::stepped);
    }
    return true;
}();
} // namespace
