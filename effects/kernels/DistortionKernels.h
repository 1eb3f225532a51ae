#pragma once

#include "../dsp/ChangeDetector.h"
#include "../dsp/CosineTable.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/Phasor.h"
#include "../dsp/Smoother.h"

namespace Torvelle
{
// tanh saturation of the mono sum, mixed into both sides.
struct SaturateKernel
{
    dsp::KernelHeader header;
    dsp::Smoother mix, drive;
    // The drive target, computed only when X changes.
    dsp::ChangeDetector<1> driveInputs;
    double driveTarget = 0.0;

    SaturateKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Sine foldover of the mono sum, mixed into both sides.
struct FoldKernel
{
    dsp::KernelHeader header;
    dsp::Smoother mix, drive;
    // The drive target, computed only when X changes.
    dsp::ChangeDetector<1> driveInputs;
    double driveTarget = 0.0;

    FoldKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Ring modulation of the sine-folded input by a phase-distorted cosine.
struct RingTrasherKernel
{
    dsp::KernelHeader header;
    dsp::Smoother mix, shape;
    dsp::Phasor phasor;
    dsp::CosineTable table;
    // The carrier frequency, computed only when X changes.
    dsp::ChangeDetector<1> frequencyInputs;
    double frequency = 0.0;

    RingTrasherKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Bit crusher with a sample-and-hold whose period need not be a whole number of samples.
struct LofiKernel
{
    struct Channel
    {
        double counter = 0.0;
        double held = 0.0;
    };

    dsp::KernelHeader header;
    Channel left, right;
    // The number of steps from Y and the hold period from X, computed only when they change.
    dsp::ChangeDetector<1> stepInputs, periodInputs;
    double steps = 1.0, period = 1.0;

    LofiKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};
} // namespace Torvelle
