#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace TorvelleTest
{
// Prepares a hosted plug-in, lets it take its settings (as the render tool does once the plug-in is
// prepared), then processes the input in blocks without MIDI.
inline juce::AudioBuffer<float> renderHosted (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                              double sampleRate, int blockSize, const std::function<void()>& beforeFirstBlock)
{
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    beforeFirstBlock();

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> piece (output.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, output.getNumSamples() - start));
        plugin.processBlock (piece, midi);
    }
    plugin.releaseResources();
    return output;
}

inline bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return false;
    return true;
}
} // namespace TorvelleTest
