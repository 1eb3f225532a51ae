#include "StepSequencer.h"

#include "effects/HostTempo.h"

#include <algorithm>

namespace Torvelle
{
void StepSequencer::readPosition (juce::AudioPlayHead* playHead)
{
    // A play head that reports nothing leaves the previous position in place.
    if (const auto position = playHead->getPosition())
    {
        bpm = usableTempo (position->getBpm().orFallback (120.0));
        timeInSamples = position->getTimeInSamples().orFallback (0);
    }
}

void StepSequencer::render (float* destination, int numSamples, juce::AudioPlayHead* playHead)
{
    double tempo = 120.0;
    juce::int64 t0 = 0;

    if (playHead != nullptr)
    {
        readPosition (playHead);
        tempo = bpm;
        t0 = timeInSamples;
        if (t0 == 0)
            lastRawStep = -1;
    }
    else
    {
        lastRawStep = -1;
    }

    // At absurd tempos the integer step length would reach 0; one sample is the shortest step.
    const int samplesPerStep = std::max (1, (int) (sampleRate * 60.0 / std::max (1.0, tempo) * 4.0) / divisions);
    const juce::int64 cycle = (juce::int64) steps * samplesPerStep;
    const double inverse = 1.0 / (double) std::max (samplesPerStep, 1);

    // t0 + i could pass the largest 64-bit value; taken modulo the cycle first it cannot.
    const juce::int64 start = t0 > 0 ? t0 % cycle : t0;

    for (int i = 0; i < numSamples; ++i)
    {
        const juce::int64 pos = start + i;
        const juce::int64 r = pos <= 0 ? 0 : pos % cycle;
        rawStep = (int) ((double) r * inverse);
        currentStep = rawStep;

        if (direction == 1)
        {
            currentStep = steps - 1 - rawStep;
        }
        else if (direction == 2)
        {
            if (rawStep == lastRawStep)
                currentStep = randomStep;
            else
                randomStep = currentStep = random.nextInt (steps);
        }

        lastRawStep = rawStep;
        destination[i] = values[(size_t) juce::jlimit (0, numSequencerSteps - 1, currentStep)];
    }
}
} // namespace Torvelle
