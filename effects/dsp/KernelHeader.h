#pragma once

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
inline constexpr KernelParameterDescriptor tempoParameterDescriptor { "tempo", "", 120.0, false, 0.0, 1.0, true, 20.0, 999.0, 0, 0.0 };

// Fields every kernel starts with: its rate, block size, channel layout and sticky error.
struct KernelHeader
{
    static constexpr int numInputs = 4;
    static constexpr int numOutputs = 2;
    static constexpr const char* inputNames[numInputs] { "L", "R", "X", "Y" };
    static constexpr const char* outputNames[numOutputs] { "L", "R" };
    static constexpr int missingBufferError = 101;

    double sampleRate = 44100.0;
    int blockSize = 64;
    int errorCode = 0;

    void reset (double newSampleRate, int newBlockSize) noexcept
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        errorCode = 0;
    }

    // A run with any missing channel pointer sets the sticky error and touches nothing.
    bool checkBuffers (const double* const* inputs, double* const* outputs) noexcept
    {
        if (errorCode != 0)
            return false;
        for (int i = 0; i < numInputs; ++i)
            if (inputs == nullptr || inputs[i] == nullptr)
                return (errorCode = missingBufferError), false;
        for (int i = 0; i < numOutputs; ++i)
            if (outputs == nullptr || outputs[i] == nullptr)
                return (errorCode = missingBufferError), false;
        return true;
    }
};
} // namespace Torvelle::dsp
