/*
 * Writes a stereo 32-bit WAV file into a temporary file beside the destination and puts it in
 * place only when replaceDestination succeeds, so a failed render leaves any existing destination
 * as it was. The calls must come in order: open, then write for each block, then
 * replaceDestination. removeOnInterrupt is given the temporary file's path while writing and is
 * cleared before the swap.
 */
#include "AudioOutputFile.h"

namespace Torvelle::render
{
AudioOutputFile::AudioOutputFile (const juce::File& destinationToUse)
    : destination (destinationToUse), temporary (destinationToUse)
{
}

Outcome AudioOutputFile::open (double sampleRate)
{
    if (! destination.getParentDirectory().isDirectory())
        return { fileError, "cannot write " + destination.getFullPathName() + ": no such folder" };

    removeOnInterrupt.emplace (temporary.getFile());
    std::unique_ptr<juce::OutputStream> stream (temporary.getFile().createOutputStream());
    if (stream == nullptr)
        return { fileError, "cannot write " + destination.getFullPathName() };

    juce::WavAudioFormat wav;
    // Always two channels of 32 bits at the given rate, with no metadata, whatever the input had.
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));
    if (writer == nullptr)
        return { fileError, "cannot write a WAV file at " + juce::String (sampleRate) + " Hz" };
    stream.release(); // the writer owns the stream now
    return {};
}

Outcome AudioOutputFile::write (const juce::AudioBuffer<float>& block)
{
    if (! writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples()))
        return { fileError, "cannot write " + destination.getFullPathName() };
    return {};
}

Outcome AudioOutputFile::replaceDestination()
{
    writer.reset(); // writes the final header and closes the file
    removeOnInterrupt.reset();
    // Runs only after the writer has closed the temporary file; on failure the destination is not
    // replaced.
    if (! temporary.overwriteTargetFileWithTemporary())
        return { fileError, "cannot replace " + destination.getFullPathName() };
    return {};
}
} // namespace Torvelle::render
