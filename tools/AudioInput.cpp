#include "AudioInput.h"

#include <limits>

namespace Torvelle::render
{
namespace
{
constexpr juce::int64 maximumFramesPerByte = 8192;
} // namespace

Outcome readAudioInput (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    if (! file.existsAsFile())
        return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };
    return readAudioInput (file.createInputStream(), file.getFullPathName(), audio, sampleRate);
}

Outcome readAudioInput (std::unique_ptr<juce::InputStream> stream, const juce::String& name,
                        juce::AudioBuffer<float>& audio, double& sampleRate)
{
    if (stream == nullptr)
        return { fileError, "cannot read " + name };
    const auto numBytes = stream->getTotalLength();

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));
    if (reader == nullptr)
        return { fileError, "cannot read " + name + ": not a WAV, AIFF, FLAC or Ogg file" };

    const auto channels = (int) reader->numChannels;
    if (channels < 1 || channels > 2)
        return { fileError, name + " has " + juce::String (channels) + " channels; only mono and stereo are supported" };
    if (reader->lengthInSamples > std::numeric_limits<int>::max() - 1)
        return { fileError, name + " is too long" };
    // A damaged header can claim far more audio than the file holds; even silence compressed as
    // tightly as FLAC allows stays below this, so the claim is refused before memory is taken for it.
    if (numBytes >= 0 && reader->lengthInSamples > juce::jmax ((juce::int64) 65536, numBytes * maximumFramesPerByte))
        return { fileError, name + " is damaged: its header claims more audio than the file holds" };
    // The framework's AIFF reader never finishes a file whose frames are larger than its read buffer
    // (found by fuzzing); no real file has samples wider than 64 bits.
    if (reader->bitsPerSample < 1 || reader->bitsPerSample > 64)
        return { fileError, name + " is damaged: it claims samples of " + juce::String (reader->bitsPerSample) + " bits" };
    if (reader->sampleRate <= 0.0)
        return { fileError, name + " has no valid sample rate" };

    const auto length = (int) reader->lengthInSamples;
    audio.setSize (2, length);
    audio.clear();
    if (! reader->read (&audio, 0, length, 0, true, channels > 1))
        return { fileError, "cannot read the audio of " + name };
    if (channels == 1)
        audio.copyFrom (1, 0, audio, 0, 0, length);

    sampleRate = reader->sampleRate;
    return {};
}
} // namespace Torvelle::render
