#pragma once

#include "Outcome.h"

namespace Torvelle::render
{
// Finds an LV2 preset by its URI in a bundle the way LV2 hosts do (lilv: the manifest, then the
// files it points to) and gives its state as a Turtle document, which JUCE's LV2 host restores.
Outcome lv2PresetState (const juce::File& bundle, const juce::String& presetUri, juce::String& stateDocument);
} // namespace Torvelle::render
