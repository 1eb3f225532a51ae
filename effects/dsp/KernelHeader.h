#pragma once

namespace Torvelle::dsp
{
// Fields every kernel starts with: its sample rate and block size.
struct KernelHeader
{
    double sampleRate = 44100.0;
    int blockSize = 64;

    void reset (double newSampleRate, int newBlockSize) noexcept
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
    }
};
} // namespace Torvelle::dsp
