#pragma once

#include "RenderSession.h"

#include <optional>


namespace Torvelle
{
class TorvelleAudioProcessor;
} // namespace Torvelle

namespace Torvelle::render
{
// Opens the processor's editor without a display, lets it refresh once as its timer would and
// writes its picture as a PNG file; an existing file is replaced only once the new one is complete.
// With a size of (0, 0) the editor keeps its own starting size (the stored one when there is one);
// otherwise it is resized as a host would resize it: to the largest size within the one asked for
// that keeps its proportion, and never below its minimum width.
// The stored window size is read but never changed by a snapshot. With a point to press, the left
// mouse button is held down there (in the editor's design coordinates) while the picture is drawn.
Outcome writeEditorSnapshot (TorvelleAudioProcessor& processor, const juce::File& destination, juce::Point<int> size,
                             std::optional<juce::Point<int>> press = std::nullopt);
} // namespace Torvelle::render
