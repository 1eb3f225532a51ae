#include "FocusRing.h"

#include "ColourPalette.h"

namespace Torvelle
{
namespace FocusRing
{
namespace
{
// Controls narrower or lower than this get the ring around them instead of inside.
constexpr int smallestInsideRing = 16;
constexpr int thickness = 2;

struct RingProperties final : juce::FocusOutline::OutlineWindowProperties
{
    juce::Rectangle<int> getOutlineBounds (juce::Component& control) override
    {
        const auto bounds = control.getScreenBounds();
        const bool small = control.getWidth() < smallestInsideRing || control.getHeight() < smallestInsideRing;
        // A pixel apart from the control, so that the ring never runs into the control's own edge.
        return small ? bounds.expanded (thickness + 1) : bounds;
    }

    void drawOutline (juce::Graphics& g, int width, int height) override
    {
        g.setColour (palette->getColour (ColourPalette::lightText));
        g.drawRect (0, 0, width, height, thickness);
    }

    juce::SharedResourcePointer<ColourPalette> palette;
};
} // namespace

std::unique_ptr<juce::FocusOutline> create()
{
    return std::make_unique<juce::FocusOutline> (std::make_unique<RingProperties>());
}

void follow (juce::Component& control, juce::Component::FocusChangeType cause)
{
    if (cause == juce::Component::focusChangedByTabKey)
        control.setHasFocusOutline (true);
    else if (cause == juce::Component::focusChangedByMouseClick)
        control.setHasFocusOutline (false);
}
} // namespace FocusRing
} // namespace Torvelle
