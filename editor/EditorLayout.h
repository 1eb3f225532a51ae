#pragma once

#include "core/engine/ChainSize.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>

namespace Torvelle
{
// Where the parts of the interface lie. It is laid out once, at its design size, and a window of
// any other size scales it as a whole; every view takes its measures from here.
namespace EditorLayout
{
inline constexpr int designWidth = 980;
inline constexpr int designHeight = 600;

// The bands from top to bottom, a gap apart: the header, the effect picker, the chain, the footer,
// which takes what the others leave.
inline constexpr int gap = 2;
inline constexpr int headerHeight = 60;
inline constexpr int pickerHeight = 196;
inline constexpr int footerHeight = 100;

// The edge drawn around the inside of a panel: a block's frame, a strip's.
inline constexpr int edge = 2;

// The chain stands in one column per slot: the block, a square, over its strip.
inline int slotColumnWidth (int chainWidth) { return chainWidth / numSlots; }

// The pad's handle, and how far its centre stays inside the frame's edge.
inline constexpr float handleRadius = 6.0f;

// An effect block of a given width, a gap inside its column: the framed pad, or the step editor
// with its bars in the upper half of the frame's inside and the panels of its sequencer controls
// below them, rate on the left and length on the right, each a caption over a value and a knob,
// with the direction and RND buttons under them.
struct BlockLayout
{
    explicit BlockLayout (int width)
    {
        const auto side = juce::jmax (0, width - 2 * gap);
        frame = { gap, gap, side, side };
        interior = frame.reduced (edge);

        const auto handleInset = (float) edge + handleRadius;
        const auto travel = juce::jmax (0.0f, (float) side - 2.0f * handleInset);
        handleTravel = { (float) frame.getX() + handleInset, (float) frame.getY() + handleInset, travel, travel };

        const auto origin = gap + edge;
        const auto inner = side - 2 * edge;
        sequencerArea = { origin, origin, inner, inner / 2 };

        const auto stepWidth = (int) std::floor ((float) inner * 0.0625f);
        const auto offset = (inner - numSequencerSteps * stepWidth) / 2;
        for (int k = 0; k < numSequencerSteps; ++k)
            steps[(size_t) k] = { origin + offset + 1 + k * stepWidth, origin, stepWidth - 2, inner / 2 };

        // The panels leave room under them for a row of buttons, 4 pixels apart and 2 from the edge.
        const auto top = sequencerArea.getBottom() + 4;
        const auto rest = juce::jmax (0, origin + inner - top);
        const auto panelHeight = juce::jmax (0, rest - 28);
        const auto leftWidth = juce::jmax (0, inner / 2 - 4);
        const auto panelLeft = origin + edge;
        panels = { juce::Rectangle<int> { panelLeft, top + 2, leftWidth, panelHeight },
                   juce::Rectangle<int> { panelLeft + leftWidth + 4, top + 2, juce::jmax (0, inner - leftWidth - 8), panelHeight } };

        buttonsFit = rest >= buttonHeight + 4;
        for (size_t k = 0; k < panels.size(); ++k)
        {
            const auto& panel = panels[k];
            captions[k] = panel.withHeight (captionHeight);
            values[k] = { panel.getX(), panel.getY() + captionHeight, panel.getWidth() / 2, juce::jmax (0, panel.getHeight() - captionHeight) };
            knobs[k] = values[k].withX (values[k].getRight());
            buttons[k] = { panel.getX(), top + rest - buttonHeight - 2, panel.getWidth(), buttonHeight };
        }
    }

    static constexpr int captionHeight = 16;
    static constexpr int buttonHeight = 20;

    juce::Rectangle<int> frame, interior;
    // Where the handle's centre goes, from X and Y at 0 (bottom left) to 1 (top right).
    juce::Rectangle<float> handleTravel;
    juce::Rectangle<int> sequencerArea;
    std::array<juce::Rectangle<int>, numSequencerSteps> steps;
    // By column: rate, then length; the buttons are the direction's and RND. A block too small for
    // the buttons leaves them where they were.
    std::array<juce::Rectangle<int>, 2> panels, captions, values, knobs, buttons;
    bool buttonsFit = false;
};
} // namespace EditorLayout
} // namespace Torvelle
