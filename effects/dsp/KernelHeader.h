#pragma once

#include "TempoLimits.h"

namespace Torvelle::dsp
{
struct KernelParameterDescriptor
{
    const char* name;
    const char* units;
    double defaultValue;
    bool hasInputRange;
    double inputMin, inputMax;
    bool hasOutputRange;
    double outputMin, outputMax;
    int type;
    double exponent;
};

// The tempo-aware kernels expose their tempo as one described parameter.
inline constexpr KernelParameterDescriptor tempoParameterDescriptor { "tempo", "", 120.0, false, 0.0, 1.0, true, minimumTempo, maximumTempo, 0, 0.0 };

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
