#pragma once

#include "TestPlayHead.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <cmath>
#include <vector>

namespace TorvelleTest
{
// Drives a processor like a host: parameters in their own ranges, audio in fixed-size blocks.
template <typename Processor>
struct BasicProcessorHarness
{
    explicit BasicProcessorHarness (double sampleRate = 44100.0, int blockSize = 512)
    {
        prepare (sampleRate, blockSize);
    }

    void prepare (double sampleRate, int blockSize)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        hostBlockSize = blockSize;
    }

    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Processes a stereo signal in host blocks and returns the result; the MIDI goes with the first block.
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input, int blockSize = 0, const juce::MidiBuffer& firstBlockMidi = {})
    {
        const int block = blockSize > 0 ? blockSize : hostBlockSize;
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi (firstBlockMidi);
        for (int start = 0; start < output.getNumSamples(); start += block)
        {
            const int length = juce::jmin (block, output.getNumSamples() - start);
            juce::AudioBuffer<float> piece (output.getArrayOfWritePointers(), 2, start, length);
            processor.processBlock (piece, midi);
            midi.clear();
            playHead.time += length;
        }
        return output;
    }

    // Gives the processor a host transport that advances with every processed block.
    void attachPlayHead (double bpm = 120.0, juce::int64 start = 0)
    {
        playHead.bpm = bpm;
        playHead.time = start;
        processor.setPlayHead (&playHead);
    }

    TestPlayHead playHead;
    Processor processor;
    int hostBlockSize = 512;
};

using ProcessorHarness = BasicProcessorHarness<Torvelle::TorvelleAudioProcessor>;

inline juce::AudioBuffer<float> noise (int numSamples, float level = 1.0f, juce::int64 seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, level * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

// The root mean square of both channels over samples [from, from + length).
inline float rms (const juce::AudioBuffer<float>& buffer, int from, int length)
{
    double sum = 0.0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = from; i < from + length; ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return (float) std::sqrt (sum / (2.0 * length));
}

inline juce::AudioBuffer<float> constant (int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);
    return buffer;
}
} // namespace TorvelleTest
