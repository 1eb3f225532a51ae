/*
 * Draws the editor's controls in the palette's colours, as a look-and-feel that components share.
 * The constructor maps framework colour ids to palette entries and loads an embedded Roboto Medium
 * typeface and two knob images; every font request then resolves to that typeface. Rotary sliders
 * are split between drawRotarySlider, which turns the value into an angle, and drawKnob, which
 * paints the layers with the wedge ends given apart, so QWBipolarLook can reuse the layers.
 * drawLinearSlider likewise goes through the virtual background and thumb methods.
 */
#include "QWLook.h"

#include "FocusRing.h"
#include "QWSliderLabelComp.h"

#include <BinaryData.h>

namespace Torvelle
{
QWLook::QWLook()
    : typeface (juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMedium_ttf,
                                                         (size_t) BinaryData::RobotoMedium_ttfSize))
{
    // Menu highlights, tooltips and value bubbles are inverted: the palette's light text becomes
    // their background, and highlighted menu items and tooltips take the background colour as
    // their text.
    setColour (juce::PopupMenu::textColourId, colour (ColourPalette::lightText));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, colour (ColourPalette::lightText));
    setColour (juce::PopupMenu::highlightedTextColourId, colour (ColourPalette::background));
    setColour (juce::PopupMenu::headerTextColourId, colour (ColourPalette::accent));
    setColour (juce::TooltipWindow::backgroundColourId, colour (ColourPalette::lightText));
    setColour (juce::TooltipWindow::textColourId, colour (ColourPalette::background));
    setColour (juce::TooltipWindow::outlineColourId, colour (ColourPalette::outline));
    setColour (juce::BubbleComponent::backgroundColourId, colour (ColourPalette::lightText));
    setColour (juce::BubbleComponent::outlineColourId, colour (ColourPalette::outline));
    setColour (juce::ComboBox::backgroundColourId, colour (ColourPalette::background));
    setColour (juce::ComboBox::textColourId, colour (ColourPalette::lightText));
    setColour (juce::ComboBox::outlineColourId, colour (ColourPalette::panel));
    setColour (juce::ComboBox::arrowColourId, colour (ColourPalette::lightText));
    setColour (juce::ListBox::backgroundColourId, colour (ColourPalette::background));
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, colour (ColourPalette::lightText));
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, colour (ColourPalette::accent));
    setColour (juce::TreeView::backgroundColourId, colour (ColourPalette::background));
    setColour (juce::TreeView::linesColourId, colour (ColourPalette::lightText));
    // Transparent backgrounds leave only a drawable button's image painted.
    setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentWhite);
    setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentWhite);

    // Loaded once per look; drawKnob paints every knob with these two images.
    knobBack = juce::Drawable::createFromImageData (BinaryData::knob_back_svg, (size_t) BinaryData::knob_back_svgSize);
    knobFront = juce::Drawable::createFromImageData (BinaryData::knob_front_svg, (size_t) BinaryData::knob_front_svgSize);
}

QWLook::~QWLook() = default;

//==============================================================================
void QWLook::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                            bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (colour (ColourPalette::background));
    g.fillRect (x, y, width, height);

    // The 1 px slot inset applies only when both sides are at least 16 px; at the default 8 px
    // breadth the slot fills the bar and only the thumb is inset.
    const int slotIndent = juce::jmin (width, height) >= 16 ? 1 : 0;
    const int thumbIndent = slotIndent + 1;

    const juce::Rectangle<float> slot ((float) (x + slotIndent), (float) (y + slotIndent),
                                       (float) (width - 2 * slotIndent), (float) (height - 2 * slotIndent));
    const auto slotBreadth = isScrollbarVertical ? slot.getWidth() : slot.getHeight();
    g.setColour (colour (ColourPalette::lightText));
    g.fillRoundedRectangle (slot, slotBreadth * 0.5f);

    if (thumbSize <= 0)
        return;

    // The thumb sits inside the slot: for an 8 px vertical bar with a 50 px thumb starting at 20,
    // it spans x+1 to x+7 across and 21 to 69 along.
    const auto thumbLength = (float) (thumbSize - 2 * thumbIndent);
    const auto thumbFrom = (float) (thumbStartPosition + thumbIndent);
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<float> ((float) (x + thumbIndent), thumbFrom,
                                                     (float) (width - 2 * thumbIndent), thumbLength)
                           : juce::Rectangle<float> (thumbFrom, (float) (y + thumbIndent),
                                                     thumbLength, (float) (height - 2 * thumbIndent));
    const auto thumbCorner = (isScrollbarVertical ? thumb.getWidth() : thumb.getHeight()) * 0.5f;
    g.setColour (colour (ColourPalette::background));
    g.fillRoundedRectangle (thumb, thumbCorner);
    // The thumb is in the background colour so that it stands out against the light slot, and its
    // outline is about 30 % opaque.
    g.setColour (colour (ColourPalette::outline).withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (thumb, thumbCorner, 0.4f);
}

int QWLook::getDefaultScrollbarWidth()
{
    // Matches the 16 px threshold in drawScrollbar, so bars of the default width get no slot
    // inset.
    return 8;
}

int QWLook::getScrollbarButtonSize (juce::ScrollBar&)
{
    // No arrow buttons, so the thumb travels the whole length of the bar.
    return 0;
}

//==============================================================================
juce::Typeface::Ptr QWLook::getTypefaceForFont (const juce::Font&)
{
    // Every font, whatever its name, weight or style, resolves to the embedded typeface; the size
    // still comes from the font.
    return typeface;
}

//==============================================================================
void QWLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool, bool shouldDrawButtonAsDown)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    // Each layer is inset one more pixel per side; clamping at zero keeps tiny buttons from
    // getting negative sizes.
    const auto inset = [] (int size, int border) { return juce::jmax (0, size - 2 * border); };

    // A toggled or held button gets three layers: at 40 × 20, a 40 × 20 fill in the outline
    // colour, the panel colour from (1,1) at 38 × 18, then the button colour at 80 % brightness
    // from (2,2) at 36 × 16. Other buttons get a 1 px panel border around the plain colour.
    if (button.getToggleState() || shouldDrawButtonAsDown)
    {
        g.setColour (colour (ColourPalette::outline));
        g.fillRect (0, 0, inset (w, 0), inset (h, 0));
        g.setColour (colour (ColourPalette::panel));
        g.fillRect (1, 1, inset (w, 1), inset (h, 1));
        g.setColour (backgroundColour.withMultipliedBrightness (0.8f));
        g.fillRect (2, 2, inset (w, 2), inset (h, 2));
    }
    else
    {
        g.setColour (colour (ColourPalette::panel));
        g.fillRect (0, 0, inset (w, 0), inset (h, 0));
        g.setColour (backgroundColour);
        g.fillRect (1, 1, inset (w, 1), inset (h, 1));
    }
}

// LookAndFeel_V2's text placement, with the on colour also while the button is held down.
void QWLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const juce::Font font (getTextButtonFont (button, button.getHeight()));
    g.setFont (font);
    const bool showsOn = button.getToggleState() || shouldDrawButtonAsDown;
    g.setColour (button.findColour (showsOn ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // For a button 24 px high and at least as wide, yIndent is min(4, 7) = 4 and cornerSize is 12,
    // so each side indent is the smaller of 60 % of the font height and 2 + 12/2 = 8, or 2 + 12/4
    // = 5 on a side connected to another button.
    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;

    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    // A button too narrow for both indents draws no text; otherwise the text is fitted into at
    // most two lines.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2,
                          juce::Justification::centred, 2);
}

//==============================================================================
void QWLook::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                       bool isOpen, bool isMouseOver)
{
    // The box is the area less 20 % on each side. Its colour is the look's own lines colour, the
    // light text set in the constructor, dimmed to 70 % unless the pointer is over it.
    const auto box = area.reduced (area.getWidth() * 0.2f, area.getHeight() * 0.2f);
    const auto colour = findColour (juce::TreeView::linesColourId);
    g.setColour (isMouseOver ? colour : colour.withMultipliedAlpha (0.7f));
    g.drawRect (box, 1.0f);

    const auto centre = box.getCentre();
    // The arms reach 30 % of the box width from the centre. The horizontal arm is always drawn,
    // giving a minus, and the vertical arm only for a closed node, giving a plus.
    const auto armLength = box.getWidth() * 0.3f;
    g.drawLine (centre.x - armLength, centre.y, centre.x + armLength, centre.y, 1.0f);

    if (! isOpen)
        g.drawLine (centre.x, centre.y - armLength, centre.x, centre.y + armLength, 1.0f);
}

//==============================================================================
void QWLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (colour (ColourPalette::background));
    g.setColour (colour (ColourPalette::panel));
    g.drawRect (0, 0, width, height, 2);
}

juce::Font QWLook::getPopupMenuFont()
{
    return juce::Font (14.0f * fontScale);
}

void QWLook::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto background = colour (ColourPalette::background);
    // The fade runs from opaque at mid-height to clear at the bottom for the up arrow and at the
    // top for the down arrow, which is towards the menu items in both cases.
    g.setGradientFill (juce::ColourGradient (background, 0.0f, (float) height * 0.5f, background.withAlpha (0.0f), 0.0f,
                                             isScrollUpArrow ? (float) height : 0.0f, false));
    g.fillRect (1, 1, width - 2, height - 2);

    const auto halfWidth = (float) width * 0.5f;
    // The triangle's size follows only the strip's height: it is 0.6 of the height wide and lies
    // between 30 % and 60 % of it. The tip is the upper point for the up arrow and the lower point
    // for the down arrow.
    const auto arrowHalfWidth = (float) height * 0.3f;
    const auto baseY = (float) height * (isScrollUpArrow ? 0.6f : 0.3f);
    const auto tipY = (float) height * (isScrollUpArrow ? 0.3f : 0.6f);

    juce::Path arrow;
    arrow.addTriangle (halfWidth - arrowHalfWidth, baseY, halfWidth + arrowHalfWidth, baseY, halfWidth, tipY);
    g.setColour (colour (ColourPalette::lightText));
    g.fillPath (arrow);
}

void QWLook::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                        int& idealWidth, int& idealHeight)
{
    // Separators are 50 px wide and half a standard item high, or 10 px high when no standard
    // height is given.
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    juce::Font font (getPopupMenuFont());

    // A font taller than the standard height allows (item height / 1.3, e.g. 20 px for 26) is
    // shrunk to that limit times fontScale.
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f * fontScale);

    // The height is the standard one if given, otherwise 1.3 font heights. The width adds twice
    // that height to the text, e.g. text + 52 for a 26 px item, leaving room on both sides.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (font.getHeight() * 1.3f);
    idealWidth = font.getStringWidth (text) + idealHeight * 2;
}

//==============================================================================
void QWLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                           int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // The arrow area keeps the middle 40 % of the button's width and 30 % of its height, so a 20 ×
    // 20 button gives an 8 × 6 downward triangle.
    const auto arrowArea = juce::Rectangle<int> (buttonX, buttonY, buttonW, buttonH).toFloat().reduced (buttonW * 0.3f, buttonH * 0.35f);
    juce::Path arrow;
    arrow.addTriangle (arrowArea.getX(), arrowArea.getY(), arrowArea.getRight(), arrowArea.getY(),
                       arrowArea.getCentreX(), arrowArea.getBottom());
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.5f));
    g.fillPath (arrow);
}

juce::Font QWLook::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font (0.7f * (float) box.getHeight() * fontScale);
}

//==============================================================================
void QWLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                               juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // Bar styles draw no track or thumb: they fill from sliderPos down to the bottom when
    // vertical, or from the left edge to sliderPos otherwise.
    if (slider.isBar())
    {
        const auto bar = style == juce::Slider::LinearBarVertical
                             ? juce::Rectangle<float> ((float) x, sliderPos, (float) width, (float) (y + height) - sliderPos)
                             : juce::Rectangle<float> ((float) x, (float) y, sliderPos - (float) x, (float) height);
        g.setColour (slider.findColour (juce::Slider::trackColourId));
        g.fillRect (bar);
        return;
    }

    // Both calls are virtual, so QWBipolarLook changes the track's fill without touching this
    // method.
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void QWLook::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    const auto trackBreadth = 4.0f;
    const auto track = slider.isHorizontal() ? area.withSizeKeepingCentre (area.getWidth(), trackBreadth)
                                             : area.withSizeKeepingCentre (trackBreadth, area.getHeight());
    g.setColour (colour (ColourPalette::panel));
    g.fillRoundedRectangle (track, trackBreadth * 0.5f);

    // The filled part starts at the minimum end: from the left to sliderPos when horizontal, and
    // from sliderPos down to the bottom when vertical.
    const auto value = slider.isHorizontal() ? track.withRight (sliderPos) : track.withTop (sliderPos);
    g.setColour (slider.findColour (juce::Slider::trackColourId).withMultipliedAlpha (slider.isEnabled() ? 1.0f : 0.5f));
    g.fillRoundedRectangle (value, trackBreadth * 0.5f);
}

void QWLook::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The 8 px thumb spans the slider's whole breadth and is centred on sliderPos.
    const auto thumbLength = 8.0f;
    const auto thumb = slider.isHorizontal()
                           ? juce::Rectangle<float> (sliderPos - thumbLength * 0.5f, (float) y, thumbLength, (float) height)
                           : juce::Rectangle<float> ((float) x, sliderPos - thumbLength * 0.5f, (float) width, thumbLength);
    g.setColour (colour (ColourPalette::lightText).withMultipliedAlpha (slider.isEnabled() ? 1.0f : 0.5f));
    g.fillRoundedRectangle (thumb, 2.0f);
}

void QWLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The angle is linear in the proportion: with a travel from -2.4 to 2.4 rad and the value at a
    // quarter, the pointer is at -1.2 rad and the wedge runs from -2.4 to it.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    drawKnob (g, x, y, width, height, rotaryStartAngle, angle, angle, slider);
}

void QWLook::drawKnob (juce::Graphics& g, int x, int y, int width, int height, float wedgeStart, float wedgeEnd,
                       float pointerAngle, juce::Slider& slider)
{
    // The radius uses integer halves less a 2 px margin, so a 40 × 50 area gives a radius of 18.
    const auto radius = (float) (juce::jmin (width / 2, height / 2) - 2);

    // Knobs under 5 px have no room for their layers.
    if (radius <= 0.0f)
        return;

    const auto centreX = (float) x + 0.5f * (float) width;
    const auto centreY = (float) y + 0.5f * (float) height;
    const auto square = [centreX, centreY] (float r) { return juce::Rectangle<float> (centreX - r, centreY - r, 2.0f * r, 2.0f * r); };

    const auto alpha = slider.isEnabled() ? 1.0f : 0.5f;
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);

    // Layers from back to front: the back image at the full radius, the wedge at 0.9 radius in the
    // fill colour at 80 %, the front image at 0.75 radius over the wedge's centre, then the
    // pointer. A disabled slider halves the wedge's and the pointer's alpha.
    knobBack->drawWithin (g, square (radius), juce::RectanglePlacement::fillDestination, 1.0f);

    juce::Path wedge;
    const auto wedgeArea = square (0.9f * radius);
    wedge.addPieSegment (wedgeArea.getX(), wedgeArea.getY(), wedgeArea.getWidth(), wedgeArea.getHeight(),
                         wedgeStart, wedgeEnd, 0.0f);
    g.setColour (fill.withAlpha (0.8f * alpha));
    g.fillPath (wedge);

    knobFront->drawWithin (g, square (0.75f * radius), juce::RectanglePlacement::fillDestination, 1.0f);

    juce::Path pointer;
    // The pointer is built pointing up from the centre, from 0.2 to 0.45 radius and 0.1 radius
    // thick, then rotated by pointerAngle and moved to the centre. Angle zero is twelve o'clock,
    // as it is for the wedge.
    pointer.addLineSegment ({ 0.0f, -0.2f * radius, 0.0f, -0.45f * radius }, 0.1f * radius);
    g.setColour (fill.withAlpha (alpha));
    g.fillPath (pointer, juce::AffineTransform::rotation (pointerAngle).translated (centreX, centreY));
}

juce::Label* QWLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new SliderLabelComp();
    const bool isBar = slider.isBar();

    label->setJustificationType (juce::Justification::centred);
    label->setFont (juce::Font (10.0f));
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    label->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    // A bar slider's text sits over the bar, so the label is transparent and its editor only 70 %
    // opaque.
    label->setColour (juce::Label::backgroundColourId,
                      isBar ? juce::Colours::transparentBlack : slider.findColour (juce::Slider::textBoxBackgroundColourId));
    label->setColour (juce::Label::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::TextEditor::backgroundColourId,
                      slider.findColour (juce::Slider::textBoxBackgroundColourId).withAlpha (isBar ? 0.7f : 1.0f));
    label->setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));

    return label;
}

juce::Font QWLook::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (13.0f * fontScale);
}

int QWLook::getSliderPopupPlacement (juce::Slider&)
{
    // Value bubbles show above the slider, while getTooltipBounds places tooltips below the
    // pointer when there is room.
    return juce::BubbleComponent::above;
}

//==============================================================================
void QWLook::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                         const juce::Rectangle<float>& body)
{
    // A square box like the buttons', with an arrow to what it points at.
    juce::Path shape;
    // A corner size of 0 gives a square box. The body is pulled in half a pixel so the 1 px stroke
    // stays inside it, and the arrow's base is at most 10 px, or 30 % of a narrower body's width.
    shape.addBubble (body.reduced (0.5f), body.getUnion ({ tip.x, tip.y, 1.0f, 1.0f }), tip, 0.0f,
                     juce::jmin (10.0f, body.getWidth() * 0.3f));

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (shape);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

juce::Rectangle<int> QWLook::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea)
{
    // The framework's size, but below the pointer wherever there is room, as a knob's value bubble
    // shows above the knob; right of the pointer where there is room, clear of its arrow.
    const auto size = juce::LookAndFeel_V2::getTooltipBounds (tipText, {}, { 0, 0, 1 << 16, 1 << 16 });
    const auto width = size.getWidth();
    const auto height = size.getHeight();
    const auto below = screenPos.y + 6 + height <= parentArea.getBottom();
    const auto right = screenPos.x + 24 + width <= parentArea.getRight();
    // With the pointer at (100, 100), an 80 × 20 tip and a parent ending at 800 × 600, the tip
    // goes to (124, 106). Near the right edge, with the pointer at x 760, it flips left to 760 −
    // 80 − 12 = 668. constrainedWithin then pulls it fully inside the parent.
    return juce::Rectangle<int> (right ? screenPos.x + 24 : screenPos.x - width - 12, below ? screenPos.y + 6 : screenPos.y - height - 6,
                                 width, height)
        .constrainedWithin (parentArea);
}

//==============================================================================
void QWLook::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    juce::Path shape;
    createTabButtonShape (button, shape, isMouseOver, isMouseDown);
    const auto activeArea = button.getActiveArea();
    shape.applyTransform (juce::AffineTransform::translation ((float) activeArea.getX(), (float) activeArea.getY()));

    fillTabButtonShape (button, g, shape, isMouseOver, isMouseDown);
    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void QWLook::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool)
{
    auto area = button.getTextArea().toFloat();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const juce::Graphics::ScopedSaveState savedState (g);

    // Text on side tabs runs along the tab.
    if (orientation == juce::TabbedButtonBar::TabsAtLeft || orientation == juce::TabbedButtonBar::TabsAtRight)
    {
        const auto quarterTurn = juce::MathConstants<float>::halfPi;
        g.addTransform (juce::AffineTransform::rotation (orientation == juce::TabbedButtonBar::TabsAtLeft ? -quarterTurn : quarterTurn,
                                                         area.getCentreX(), area.getCentreY()));
        // Width and height are swapped so that the text lays out along the tab in the rotated
        // frame. Left tabs turn a quarter anticlockwise and right tabs a quarter clockwise.
        area = area.withSizeKeepingCentre (area.getHeight(), area.getWidth());
    }

    const auto text = colour (ColourPalette::lightText);
    // The front tab's text is in the accent colour; the others are light text, dimmed to 70 %
    // unless hovered.
    g.setColour (button.isFrontTab() ? colour (ColourPalette::accent) : (isMouseOver ? text : text.withMultipliedAlpha (0.7f)));
    g.setFont (getTabButtonFont (button, area.getHeight()));
    g.drawFittedText (button.getButtonText(), area.toNearestInt(), juce::Justification::centred, 1);
}

void QWLook::drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics& g)
{
    g.fillAll (colour (ColourPalette::background));
}

void QWLook::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const int lineBreadth = 2;
    juce::Rectangle<int> line;

    // A 2 px line is drawn on the side of the bar that faces the content, e.g. along the bottom
    // for tabs at the top.
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:   line = { w - lineBreadth, 0, lineBreadth, h }; break;
        case juce::TabbedButtonBar::TabsAtRight:  line = { 0, 0, lineBreadth, h }; break;
        case juce::TabbedButtonBar::TabsAtTop:    line = { 0, h - lineBreadth, w, lineBreadth }; break;
        case juce::TabbedButtonBar::TabsAtBottom: line = { 0, 0, w, lineBreadth }; break;
    }

    g.setColour (colour (ColourPalette::panel));
    g.fillRect (line);
}

void QWLook::createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool, bool)
{
    const auto area = button.getActiveArea();
    path.addRectangle (0.0f, 0.0f, (float) area.getWidth(), (float) area.getHeight());
}

void QWLook::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool, bool)
{
    // The front tab takes the panel colour, the same colour as the line
    // drawTabAreaBehindFrontButton draws.
    g.setColour (button.isFrontTab() ? colour (ColourPalette::panel) : colour (ColourPalette::background));
    g.fillPath (path);
}

//==============================================================================
std::unique_ptr<juce::FocusOutline> QWLook::createFocusOutlineForComponent (juce::Component&)
{
    // Every component drawn with this look gets its focus outline from FocusRing.
    return FocusRing::create();
}
} // namespace Torvelle
