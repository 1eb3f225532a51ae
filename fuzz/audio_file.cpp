// The render tool's audio file reader (WAV, AIFF, FLAC, Ogg), read to the end a block at a time.
#include "AudioInput.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    Torvelle::render::AudioInput input;
    if (input.open (std::make_unique<juce::MemoryInputStream> (data, size, false), "input").code != Torvelle::render::success)
        return 0;

    constexpr int blockSize = 4096;
    juce::AudioBuffer<float> block (2, blockSize);
    for (juce::int64 start = 0; start < input.getLength(); start += blockSize)
        if (input.read (block, start, (int) juce::jmin ((juce::int64) blockSize, input.getLength() - start)).code != Torvelle::render::success)
            break;
    return 0;
}
