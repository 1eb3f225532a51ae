#include "XYPad.h"

#include "CornerReadout.h"
#include "ui/FineDrag.h"
#include "ui/TypedNumbers.h"

namespace Torvelle
{
namespace
{
// The pad's value for assistive technology is the text "X 42.0 %, Y 7.0 %", which also takes two
// new percentages; a text with any other count of numbers, or unreadable, changes nothing.
class PadValue final : public juce::AccessibilityValueInterface
{
public:
    explicit PadValue (XYPad& padToShow) : pad (padToShow) {}

    bool isReadOnly() const override { return false; }
    // The pad has no single number; its value is the text.
    double getCurrentValue() const override { return 0.0; }
    void setValue (double) override {}
    AccessibleValueRange getRange() const override { return {}; }

    juce::String getCurrentValueAsString() const override
    {
        return "X " + BlockView::spokenPercent (pad.getPadX()) + ", Y " + BlockView::spokenPercent (pad.getPadY());
    }

    void setValueAsString (const juce::String& newValue) override
    {
        const auto numbers = TypedNumbers::read (newValue);
        if (numbers.has_value() && numbers->size() == 2)
            pad.editPosition ((float) (*numbers)[0] / 100.0f, (float) (*numbers)[1] / 100.0f);
    }

private:
    XYPad& pad;
};

// A slider named after its slot.
class PadAccessibility final : public juce::AccessibilityHandler
{
public:
    explicit PadAccessibility (XYPad& padToDescribe)
        : juce::AccessibilityHandler (padToDescribe, juce::AccessibilityRole::slider, {}, Interfaces { std::make_unique<PadValue> (padToDescribe) }),
          pad (padToDescribe)
    {
    }

    juce::String getTitle() const override { return (pad.getTitle() + " pad").trim(); }

private:
    XYPad& pad;
};
} // namespace

XYPad::XYPad (BlockSequencers& sequencersToFollow) : BlockView (sequencersToFollow)
{
    setTooltip ("Drag to play X (left to right) and Y (bottom to top); Shift-drag for fine moves.");
}

void XYPad::setPadPosition (float newX, float newY) noexcept
{
    x = newX;
    y = newY;
}

juce::Point<float> XYPad::getHandleCentre() const noexcept
{
    const auto& travel = layout.handleTravel;
    return { travel.getX() + travel.getWidth() * juce::jlimit (0.0f, 1.0f, x),
             travel.getY() + travel.getHeight() * juce::jlimit (0.0f, 1.0f, 1.0f - y) };
}

juce::String XYPad::getReadoutText() const
{
    return held ? "X " + CornerReadout::percent (x) + "  Y " + CornerReadout::percent (y) : juce::String();
}

juce::Rectangle<int> XYPad::getReadoutBounds() const
{
    const auto text = getReadoutText();
    return text.isEmpty() ? juce::Rectangle<int>() : CornerReadout::boxFor (text, layout.interior, getHandleCentre(), false);
}

//==============================================================================
XYPad::Picture XYPad::currentPicture() const
{
    Picture picture;
    picture.x = x;
    picture.y = y;
    picture.colour = effectColour.getARGB();
    picture.held = held;

    for (size_t axis = 0; axis < sequencers.size(); ++axis)
    {
        picture.active[axis] = sequencers[axis].active;
        picture.glow[axis] = sequencers[axis].active ? sequencers[axis].playingValue() : 0.0f;
    }

    return picture;
}

void XYPad::repaintIfChanged()
{
    // Compared with what was asked rather than what was painted: a paint clipped to a small area
    // (a tooltip's, a readout's) must not count as the whole new picture.
    if (auto picture = currentPicture(); picture != requestedPicture)
    {
        requestedPicture = picture;
        repaint();
    }
}

void XYPad::paint (juce::Graphics& g)
{
    const auto handle = getHandleCentre();
    const auto& travel = layout.handleTravel;
    const auto& xSequencer = sequencers[0];
    const auto& ySequencer = sequencers[1];
    auto glow = handle;

    // The glow and the ring follow the running sequencers; the handle keeps showing X and Y themselves.
    if (xSequencer.active)
        glow.x = travel.getX() + travel.getWidth() * xSequencer.playingValue();

    if (ySequencer.active)
        glow.y = travel.getY() + travel.getHeight() * (1.0f - ySequencer.playingValue());

    g.setGradientFill (juce::ColourGradient (effectColour.withAlpha ((juce::uint8) 0x23), glow,
                                             effectColour.withAlpha ((juce::uint8) 0), layout.interior.getBottomLeft().toFloat(), true));
    g.fillRect (layout.interior);

    if (xSequencer.active || ySequencer.active)
    {
        const auto ringDiameter = juce::jmax (0.0f, 2.0f * EditorLayout::handleRadius - 6.0f);
        g.setColour (effectColour.withAlpha ((juce::uint8) 0x66));
        g.drawEllipse (juce::Rectangle<float> (ringDiameter, ringDiameter).withCentre (glow), 2.0f);
    }

    const auto handleDiameter = 2.0f * EditorLayout::handleRadius;
    g.setColour (effectColour);
    g.fillEllipse (juce::Rectangle<float> (handleDiameter, handleDiameter).withCentre (handle));

    if (const auto readout = getReadoutText(); readout.isNotEmpty())
        CornerReadout::draw (g, readout, getReadoutBounds(), effectColour, *palette);
}

//==============================================================================
void XYPad::forgetGesture()
{
    fineDragStart.reset();
    held = false;
}

void XYPad::pressed (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    beginEdit();
    held = true;
    moveTo (e);
    report (onPressed, x, y);
}

void XYPad::dragged (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    moveTo (e);
    report (onMoved, x, y);
}

void XYPad::released (const juce::MouseEvent& e)
{
    held = false;
    if (! e.mods.isLeftButtonDown())
        return;

    moveTo (e);
    report (onReleased, x, y);
}

void XYPad::moveTo (const juce::MouseEvent& e)
{
    const auto width = (float) layout.frame.getWidth();
    const auto height = (float) layout.frame.getHeight();

    // Relative to the block's corner and not clamped: the parameters clamp, and the next refresh
    // brings the pad back.
    if (! e.mods.isShiftDown())
    {
        fineDragStart.reset();
        x = e.position.x / width;
        y = 1.0f - e.position.y / height;
        return;
    }

    // With Shift the handle moves by a tenth of the mouse's movement instead of jumping to the mouse.
    if (! fineDragStart.has_value())
        fineDragStart = FineDragStart { e.position, { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y) } };

    const auto moved = (e.position - fineDragStart->mouse) * FineDrag::ratio;
    x = fineDragStart->pad.x + moved.x / width;
    y = fineDragStart->pad.y - moved.y / height;
}

void XYPad::report (const std::function<void (float, float)>& callback, float newX, float newY)
{
    if (callback != nullptr)
        callback (newX, newY);
}

//==============================================================================
void XYPad::arrowPressed (int horizontal, int vertical, float step)
{
    editPosition (x + (float) horizontal * step, y + (float) vertical * step);
}

void XYPad::editPosition (float newX, float newY)
{
    newX = juce::jlimit (0.0f, 1.0f, newX);
    newY = juce::jlimit (0.0f, 1.0f, newY);
    if (newX == x && newY == y)
        return;

    beginEdit();
    setPadPosition (newX, newY);
    report (onReleased, x, y);
    endEdit();
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> XYPad::createAccessibilityHandler()
{
    return std::make_unique<PadAccessibility> (*this);
}
} // namespace Torvelle
