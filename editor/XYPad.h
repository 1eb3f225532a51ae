#pragma once

#include "BlockView.h"

#include <array>
#include <optional>
#include <tuple>

namespace Torvelle
{
// The effect block's X/Y pad: a handle that a drag or the arrow keys move, X from left to right and
// Y from bottom to top, with a glow and a ring that follow the running sequencers. While it is
// pressed, a corner away from the handle shows X and Y. It keeps its own copy of X and Y, which the
// chain controller's refresh sets to what the parameters hold, and tells where the user puts the
// handle through its callbacks.
class XYPad : public BlockView
{
public:
    explicit XYPad (BlockSequencers& sequencers);

    // Where the user put the handle, from 0 to 1, not clamped: a press, each drag and the release,
    // which ends the touch. An edit from the keyboard is a release alone.
    std::function<void (float x, float y)> onPressed, onMoved, onReleased;

    void setPadPosition (float newX, float newY) noexcept;
    float getPadX() const noexcept { return x; }
    float getPadY() const noexcept { return y; }

    juce::Rectangle<int> getPadBounds() const noexcept { return layout.frame; }
    juce::Point<float> getHandleCentre() const noexcept;

    // What the corner readout shows, e.g. "X 42%  Y 7%", and where; empty while the pad is not held.
    juce::String getReadoutText() const;
    juce::Rectangle<int> getReadoutBounds() const;

    // An edit from the keyboard or assistive technology: the handle to a position, clamped to the
    // pad, as one undoable action.
    void editPosition (float newX, float newY);

    // Repaints the pad when what it would draw differs from what it was last asked to draw.
    void repaintIfChanged();

    void paint (juce::Graphics& g) override;

private:
    // Everything the pad's picture depends on, in the form it is drawn.
    struct Picture
    {
        float x = 0.0f, y = 0.0f;
        juce::uint32 colour = 0;
        bool held = false;
        // The running sequencers' values, which the glow and the ring follow.
        std::array<bool, 2> active {};
        std::array<float, 2> glow {};

        auto tied() const { return std::tie (x, y, colour, held, active, glow); }
        bool operator!= (const Picture& other) const { return tied() != other.tied(); }
    };
    Picture currentPicture() const;

    void forgetGesture() override;
    void pressed (const juce::MouseEvent& e) override;
    void dragged (const juce::MouseEvent& e) override;
    void released (const juce::MouseEvent& e) override;
    void arrowPressed (int horizontal, int vertical, float step) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void moveTo (const juce::MouseEvent& e);
    static void report (const std::function<void (float, float)>& callback, float x, float y);

    float x = 0.0f, y = 0.0f;
    bool held = false;
    // Where the mouse and the handle were when Shift came into play in the drag under way.
    struct FineDragStart
    {
        juce::Point<float> mouse, pad;
    };
    std::optional<FineDragStart> fineDragStart;
    Picture requestedPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPad)
};
} // namespace Torvelle
