#pragma once

#include "effects/EffectProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

// The input every effect benchmark plays: one second of noise and a control signal, replayed
// block by block at 48 kHz in 256-sample blocks.
namespace TorvelleBench
{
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

struct EffectBenchmarkSignals
{
    juce::AudioBuffer<float> source { 2, sourceLength };
    juce::AudioBuffer<float> controls { 2, sourceLength };

    explicit EffectBenchmarkSignals (Controls mode)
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

// Plays an effect block after block over the signals, the way every effect benchmark does.
class EffectBenchmarkPlayer
{
public:
    EffectBenchmarkPlayer (Torvelle::EffectProcessor& effectToPlay, const EffectBenchmarkSignals& signalsToPlay)
        : effect (effectToPlay), signals (signalsToPlay)
    {
    }

    void playBlock()
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            audio.copyFrom (channel, 0, signals.source, channel, position, blockSize);
            controls.copyFrom (channel, 0, signals.controls, channel, position, blockSize);
        }
        effect.process (audio, controls, nullptr);
        position = (position + blockSize) % (sourceLength - blockSize);
    }

    const float* output() const { return audio.getReadPointer (0); }

private:
    Torvelle::EffectProcessor& effect;
    const EffectBenchmarkSignals& signals;
    juce::AudioBuffer<float> audio { 2, blockSize }, controls { 2, blockSize };
    int position = 0;
};
} // namespace TorvelleBench
