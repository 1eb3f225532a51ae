// The render tool's audio file reader (WAV, AIFF, FLAC, Ogg).
#include "AudioInput.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    Torvelle::render::readAudioInput (std::make_unique<juce::MemoryInputStream> (data, size, false), "input", audio, sampleRate);
    return 0;
}
