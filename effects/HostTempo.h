#pragma once

#include "dsp/TempoLimits.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace Torvelle
{
// A host tempo that is not a finite, positive number counts as 120 bpm.
inline double usableTempo (double bpm) noexcept
{
    return std::isfinite (bpm) && bpm > 0.0 ? bpm : 120.0;
}

// The tempo the tempo-aware effects follow: the host's, passed through float and
// held to the tempo limits; 120 when there is no play head or no position.
inline double hostTempo (juce::AudioPlayHead* playHead)
{
    double tempo = 120.0;
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
            tempo = static_cast<double> (static_cast<float> (usableTempo (position->getBpm().orFallback (120.0))));
    return juce::jlimit (dsp::minimumTempo, dsp::maximumTempo, tempo);
}
} // namespace Torvelle
