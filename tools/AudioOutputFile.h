#pragma once

#include "Outcome.h"
#include "RemoveOnInterrupt.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace Torvelle::render
{
// A stereo 32-bit float WAV file written a block at a time into a temporary file beside its
// destination, which it replaces only once complete: a render that fails or is interrupted on the
// way leaves an existing file as it was, and removes the temporary file.
class AudioOutputFile
{
public:
    explicit AudioOutputFile (const juce::File& destination);

    // Creates the temporary file; the outcome says why it cannot be written.
    Outcome open (double sampleRate);

    Outcome write (const juce::AudioBuffer<float>& block);

    // Completes the file and puts it in the destination's place.
    Outcome replaceDestination();

private:
    juce::File destination;
    juce::TemporaryFile temporary;
    std::optional<RemoveOnInterrupt> removeOnInterrupt;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace Torvelle::render
