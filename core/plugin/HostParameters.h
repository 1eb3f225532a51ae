#pragma once

#include "core/engine/ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Torvelle
{
// The host parameter for a definition, with the definition's range, default and value text.
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterDefinition& definition, const juce::String& id, const juce::String& name);
} // namespace Torvelle
