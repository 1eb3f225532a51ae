/*
 * Helpers that write float audio as WAV and read it back with its sample rate and bit depth. Each
 * call opens and closes its own writer or reader, so calls can run in any order.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

// WAV files written and read back by the render tool's tests.
namespace TorvelleTest
{
inline void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits = 24)
{
    // Deleting first makes the writer start an empty file rather than write after bytes already
    // there.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(), bits, {}, 0));
    // A failed ASSERT here returns from this helper only, so the calling test keeps running.
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

inline juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate, int& bits)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    juce::AudioBuffer<float> audio;
    // An unreadable file gives an empty buffer and leaves sampleRate and bits as the caller set
    // them.
    if (reader == nullptr)
        return audio;
    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    bits = (int) reader->bitsPerSample;
    return audio;
}
} // namespace TorvelleTest
