// Compares two rendered WAV files sample by sample:
//   torvelle_audio_difference EXPECTED.wav ACTUAL.wav TOLERANCE
// prints how many samples differ and by how much at most, and exits with 0 when both files have
// the same rate, channels and length and no sample differs by more than TOLERANCE, 1 when they do
// not, 2 on a usage or file error.
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <memory>

namespace
{
// Resolves the path against the working directory and returns null when the file is missing or not
// a WAV file. The stream is handed over with deleteStreamIfOpeningFails set to true, so a stream
// the reader rejects is still deleted.
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::String& path)
{
    juce::WavAudioFormat wav;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    return std::unique_ptr<juce::AudioFormatReader> (file.existsAsFile() ? wav.createReaderFor (file.createInputStream().release(), true)
                                                                          : nullptr);
}

juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
{
    // Holds the whole file in memory; the length is cast to int.
    juce::AudioBuffer<float> audio ((int) reader.numChannels, (int) reader.lengthInSamples);
    // Reads every channel from the first sample; the last two arguments take the reader's left and
    // right channels as they are.
    reader.read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}
} // namespace

int main (int argc, char** argv)
{
    // The tolerance may contain only digits, a point, signs and exponent letters, so "1e-6" is
    // accepted and "abc" is a usage error.
    if (argc != 4 || ! juce::String (argv[3]).containsOnly ("0123456789.eE-+"))
    {
        std::cerr << "usage: torvelle_audio_difference EXPECTED.wav ACTUAL.wav TOLERANCE\n";
        return 2;
    }
    const auto expectedReader = openWav (argv[1]);
    const auto actualReader = openWav (argv[2]);
    if (expectedReader == nullptr || actualReader == nullptr)
    {
        std::cerr << "torvelle_audio_difference: cannot read " << (expectedReader == nullptr ? argv[1] : argv[2]) << " as a WAV file\n";
        return 2;
    }

    // A format mismatch returns 1 before any sample is read.
    if (expectedReader->sampleRate != actualReader->sampleRate || expectedReader->numChannels != actualReader->numChannels
        || expectedReader->lengthInSamples != actualReader->lengthInSamples)
    {
        std::cout << "different formats: " << expectedReader->numChannels << " channels of " << expectedReader->lengthInSamples
                  << " samples at " << expectedReader->sampleRate << " Hz against " << actualReader->numChannels << " channels of "
                  << actualReader->lengthInSamples << " samples at " << actualReader->sampleRate << " Hz\n";
        return 1;
    }

    const auto expected = readAll (*expectedReader);
    const auto actual = readAll (*actualReader);
    const double tolerance = juce::String (argv[3]).getDoubleValue();
    double largest = 0.0;
    juce::int64 differing = 0;
    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
        {
            const float a = expected.getSample (channel, i);
            const float b = actual.getSample (channel, i);
            // Equal samples, or two NaNs, count as the same.
            if (a == b || (std::isnan (a) && std::isnan (b)))
                continue;
            ++differing;
            // A NaN against a number, or any infinity, counts as HUGE_VAL, so no finite tolerance
            // passes it; 0.5 against 0.5001 gives 0.0001.
            const double difference = std::isfinite (a) && std::isfinite (b) ? std::abs ((double) a - (double) b) : HUGE_VAL;
            largest = std::max (largest, difference);
        }

    const auto total = (juce::int64) expected.getNumChannels() * expected.getNumSamples();
    if (differing == 0)
        std::cout << "identical (" << total << " samples)\n";
    else
        std::cout << differing << " of " << total << " samples differ, by at most " << largest << '\n';
    // The tolerance is inclusive: a tolerance of 0 passes only when no sample differs.
    return largest <= tolerance ? 0 : 1;
}
