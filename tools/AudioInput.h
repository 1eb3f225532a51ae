#pragma once

#include "Outcome.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace Torvelle::render
{
// Reads an audio file of a format inputFormatsText() names as two channels (mono is duplicated).
Outcome readAudioInput (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate);

// The same for a stream; name stands for it in messages.
Outcome readAudioInput (std::unique_ptr<juce::InputStream> stream, const juce::String& name,
                        juce::AudioBuffer<float>& audio, double& sampleRate);
} // namespace Torvelle::render
