#pragma once

#include "ChainSize.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace Torvelle
{
// A sequence of up to numSequencerSteps steps locked to the host's sample position: step 0 starts at sample 0 of the
// timeline and a step lasts one four-beat bar divided by `divisions`.
class StepSequencer
{
public:
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }
    void setDivisions (int newDivisions) noexcept { divisions = newDivisions; }
    void setSteps (int newSteps) noexcept { steps = newSteps; }
    void setDirection (int newDirection) noexcept { direction = newDirection; }
    void setValue (int step, float value) noexcept { values[(size_t) step] = value; }

    void render (float* destination, int numSamples, juce::AudioPlayHead* playHead);

    int getCurrentStep() const noexcept { return currentStep; }

private:
    void readPosition (juce::AudioPlayHead* playHead);

    int divisions = 16;
    int steps = numSequencerSteps;
    int rawStep = 0;
    int direction = 0;
    double sampleRate = 44100.0;
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    std::array<float, numSequencerSteps> values {};
    int lastRawStep = -1;
    int currentStep = 0;
    int randomStep = 0;
    juce::Random random;
};
} // namespace Torvelle
