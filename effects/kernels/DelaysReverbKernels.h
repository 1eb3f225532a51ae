#pragma once

#include "../dsp/ChangeDetector.h"
#include "../dsp/CosineTable.h"
#include "../dsp/DelayLine.h"
#include "../dsp/KernelHeader.h"
#include "../dsp/PitchShiftTaps.h"
#include "../dsp/Smoother.h"
#include "../dsp/StereoDelayLine.h"

namespace Torvelle
{
// Note length in beats selected by X for the tempo-synchronised delays (1/64 beat up to 4 beats).
double delayNoteBeats (double x) noexcept;

// Tempo-synchronised stereo delay whose echoes cross between the sides.
struct PingPongKernel
{
    dsp::KernelHeader header;
    double tempo = 120.0;
    dsp::Smoother depth;   // Y
    dsp::Smoother delay;   // in samples
    dsp::DelayLine lineA;  // left
    dsp::DelayLine lineB;  // right
    double hA1 = 0.0, hA2 = 0.0;   // feedback filter from B into A
    double hB1 = 0.0, hB2 = 0.0;   // feedback filter from A into B
    // The delay target, computed only when X or the tempo changes.
    dsp::ChangeDetector<2> delayInputs;
    double delayTarget = 0.0;

    PingPongKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Short saturating comb with damped feedback.
struct DampMetalKernel
{
    dsp::KernelHeader header;
    dsp::Smoother damping;   // X
    dsp::Smoother delay;     // in samples
    dsp::DelayLine left;
    dsp::DelayLine right;
    double wL = 0.0, wR = 0.0;
    // The delay target, computed only when X changes.
    dsp::ChangeDetector<1> delayInputs;
    double delayTarget = 0.0;

    DampMetalKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Tempo-synchronised delay with a pitch shifter in its feedback path.
struct BotDelayKernel
{
    dsp::KernelHeader header;
    double tempo = 120.0;
    dsp::Smoother delay;   // in samples
    dsp::StereoDelayLine mainLine;
    dsp::StereoDelayLine pitchLine;
    // Both sides start from the same phase and get the same settings every sample, so one
    // shifter's taps serve both.
    dsp::PitchShiftTaps shifter;
    // The delay target, computed only when X or the tempo changes.
    dsp::ChangeDetector<2> delayInputs;
    double delayTarget = 0.0;

    BotDelayKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};

// Plate reverberator: pre-delay, band-width filter, four input diffusers and a two-branch tank.
struct VerbKernel
{
    static constexpr int numDiffusers = 4;

    dsp::KernelHeader header;
    dsp::DelayLine preDelay;
    dsp::DelayLine diffusers[numDiffusers];
    dsp::DelayLine a1, a2, a3, a4;
    dsp::DelayLine b1, b2, b3, b4;
    dsp::Smoother mix;     // Y
    dsp::Smoother decay;
    double bandwidthMemory = 0.0;
    double dampingA = 0.0, dampingB = 0.0;
    dsp::CosineTable table;
    dsp::CosineOscillator lfoA, lfoB;
    // The decay target, computed only when X changes.
    dsp::ChangeDetector<1> decayInputs;
    double decayTarget = 0.0;

    VerbKernel();
    void reset (double sampleRate, int blockSize);
    void run (const double* const* inputs, double* const* outputs, int numSamples);
};
} // namespace Torvelle
