#include "AudioInput.h"

#include <cstring>
#include <limits>

namespace Torvelle::render
{
namespace
{
constexpr juce::int64 maximumFramesPerByte = 8192;

// What is wrong with the chunks of a WAV ("RIFF") or AIFF ("FORM") file, or nothing. The framework's
// readers take some chunk sizes and counts on trust: they allocate a chunk's claimed size before
// reading it (an AIFF "INST" chunk of 1 GB in a 35-byte file, found by fuzzing), and read an AIFF
// marker or comment list as long as its count says (65535 entries from a 2-byte chunk take seconds,
// also found by fuzzing). Such files are refused first.
const char* chunkProblem (juce::InputStream& stream)
{
    const auto total = stream.getTotalLength();
    char container[4];
    if (total < 12 || stream.read (container, 4) != 4)
        return nullptr;
    const bool riff = std::memcmp (container, "RIFF", 4) == 0;
    if (! riff && std::memcmp (container, "FORM", 4) != 0)
        return nullptr;

    juce::int64 position = 12;
    while (position + 8 <= total)
    {
        stream.setPosition (position);
        char id[4];
        stream.read (id, 4);
        const auto size = (juce::int64) (juce::uint32) (riff ? stream.readInt() : stream.readIntBigEndian());
        // Audio data longer than the file is left to the readers, which stop at the end.
        const bool audio = std::memcmp (id, "data", 4) == 0 || std::memcmp (id, "SSND", 4) == 0;
        if (position + 8 + size > total)
            return audio ? nullptr : "a chunk runs past the end of the file";

        // Every marker and every comment takes at least 8 bytes after the 2-byte count.
        const bool list = ! riff && (std::memcmp (id, "MARK", 4) == 0 || std::memcmp (id, "COMT", 4) == 0);
        if (list && (size < 2 || (juce::int64) (juce::uint16) stream.readShortBigEndian() * 8 > size - 2))
            return "a marker or comment list is longer than its chunk";

        position += 8 + size + (size & 1);
    }
    return nullptr;
}
} // namespace

juce::String inputFormatsText()
{
   #if JUCE_USE_FLAC && JUCE_USE_OGGVORBIS
    return "WAV, AIFF, FLAC or Ogg";
   #else
    return "WAV or AIFF";
   #endif
}

Outcome AudioInput::open (const juce::File& file)
{
    if (! file.existsAsFile())
        return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };
    return open (file.createInputStream(), file.getFullPathName());
}

Outcome AudioInput::open (std::unique_ptr<juce::InputStream> stream, const juce::String& nameToUse)
{
    reader.reset();
    name = nameToUse;
    if (stream == nullptr)
        return { fileError, "cannot read " + name };
    const auto numBytes = stream->getTotalLength();
    if (const auto* problem = chunkProblem (*stream))
        return { fileError, name + " is damaged: " + problem };
    stream->setPosition (0);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> candidate (formats.createReaderFor (std::move (stream)));
    if (candidate == nullptr)
        return { fileError, "cannot read " + name + ": not a " + inputFormatsText() + " file" };

    const auto channels = (int) candidate->numChannels;
    if (channels < 1 || channels > 2)
        return { fileError, name + " has " + juce::String (channels) + " channels; only mono and stereo are supported" };
    // The AIFF reader reads the frame count as a signed number (found by fuzzing).
    if (candidate->lengthInSamples < 0)
        return { fileError, name + " is damaged: it claims a negative length" };
    // Positions within the render (MIDI events, blocks) are counted in int.
    if (candidate->lengthInSamples > std::numeric_limits<int>::max() - 1)
        return { fileError, name + " is too long" };
    // A damaged header can claim far more audio than the file holds; even silence compressed as
    // tightly as FLAC allows stays below this, so the claim is refused before anything is rendered.
    if (numBytes >= 0 && candidate->lengthInSamples > juce::jmax ((juce::int64) 65536, numBytes * maximumFramesPerByte))
        return { fileError, name + " is damaged: its header claims more audio than the file holds" };
    // The framework's AIFF reader never finishes a file whose frames are larger than its read buffer,
    // and divides by zero for frames smaller than a byte (both found by fuzzing); real files have
    // samples of 8 to 64 bits.
    if (candidate->bitsPerSample < 8 || candidate->bitsPerSample > 64)
        return { fileError, name + " is damaged: it claims samples of " + juce::String (candidate->bitsPerSample) + " bits" };
    if (candidate->sampleRate <= 0.0)
        return { fileError, name + " has no valid sample rate" };

    reader = std::move (candidate);
    return {};
}

Outcome AudioInput::read (juce::AudioBuffer<float>& block, juce::int64 start, int numFrames)
{
    // With only the left channel asked for, the reader copies a mono file's channel to the right.
    if (! reader->read (&block, 0, numFrames, start, true, reader->numChannels > 1))
        return { fileError, "cannot read the audio of " + name };
    return {};
}
} // namespace Torvelle::render
