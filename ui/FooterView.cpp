/*
 * Builds the footer's three knobs, its scope and its randomizer, then lays them out in resized,
 * which also records knobArea and scopeFrame for paint and for the getters. Each knob is added to
 * the view with its caption, and the caption takes the tooltip the knob has once describe has run.
 * Only MIX gets the bipolar look, which the destructor detaches. Layout scales with the view's
 * width: the knob area and the scope frame are each a quarter of it, and the randomizer is fitted
 * into what lies left of the scope.
 */
#include "FooterView.h"

namespace Torvelle
{
FooterView::FooterView (ScopeFeed& scopeFeed) : scope (scopeFeed)
{
    const auto fill = palette->getColour (ColourPalette::knobFill);
    const auto text = palette->getColour (ColourPalette::lightText);
    setUpKnob (inKnob, *this, false, fill, text, "IN", "Input gain, before the effects.");
    setUpKnob (outKnob, *this, false, fill, text, "OUT", "Output gain, after the effects.");
    setUpKnob (mixKnob, *this, true, fill, text, "MIX", "Balance of the dry input and the effects' output.");
    giveKnobsTitles();

    addAndMakeVisible (scope);
    scope.setColours (palette->getColour (ColourPalette::scopeBackground), fill.withMultipliedSaturation (1.2f));

    addAndMakeVisible (randomizerView);
}

FooterView::~FooterView()
{
    // LabelledKnob's members are destroyed in reverse order, so its bipolarLook pointer is
    // released before its slider; clearing the look here keeps the slider from pointing at a look
    // that may already be deleted.
    mixKnob.slider.setLookAndFeel (nullptr);
}

void FooterView::setUpKnob (LabelledKnob& knob, juce::Component& parent, bool bipolar, juce::Colour fillColour,
                            juce::Colour textColour, const juce::String& caption, const juce::String& whatItSets)
{
    parent.addAndMakeVisible (knob.slider);
    knob.slider.describe (whatItSets);
    knob.slider.setColour (juce::Slider::rotarySliderFillColourId, fillColour);
    if (bipolar)
        knob.slider.setLookAndFeel (knob.bipolarLook);

    parent.addAndMakeVisible (knob.label);
    knob.label.setText (caption, juce::dontSendNotification);
    knob.label.setJustificationType (juce::Justification::centred);
    knob.label.setFont (juce::Font (12.0f, juce::Font::plain));
    knob.label.setColour (juce::Label::textColourId, textColour);
    knob.label.setTooltip (knob.slider.getTooltip());
}

void FooterView::giveKnobsTitles()
{
    inKnob.slider.setTitle ("Input gain");
    outKnob.slider.setTitle ("Output gain");
    mixKnob.slider.setTitle ("Dry/wet mix");
}

void FooterView::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    // For an 800 x 100 footer, q is 200 and areaH is 88, so knobArea is 590, 7, 200, 88; each knob
    // column is 66 wide, and each knob is 40 px square with its top at 23 and its caption just
    // below.
    const int q = juce::jmax (width / 4, 0);
    const int areaH = juce::jmax (juce::jmax (height - 2, 0) - 10, 0);
    knobArea = { width - q - 10, 7, q, areaH };

    const int colW = knobArea.getWidth() / 3;
    const int side = juce::jmin (knobArea.getHeight() - 16, 40);
    const int groupH = side + 16;
    const int top = knobArea.getY() + (knobArea.getHeight() - groupH) / 2;
    LabelledKnob* const knobs[] = { &inKnob, &outKnob, &mixKnob };
    for (int i = 0; i < 3; ++i)
    {
        const int colX = knobArea.getX() + i * colW;
        knobs[i]->slider.setBounds (colX + (colW - side) / 2, top, side, side);
        knobs[i]->label.setBounds (colX, top + side, colW, 16);
    }

    // The scope frame has the knob area's size and is centred both ways; at 800 x 100 it is 300,
    // 6, 200, 88, and the scope sits inside the 2 px border that paint fills with the panel
    // colour.
    scopeFrame = { (width - q) / 2, (height - areaH) / 2, q, areaH };
    scope.setBounds (scopeFrame.reduced (2));

    // The randomizer mirrors the knobs on the left, within the strip left of the scope.
    const int panelX = width - knobArea.getRight();
    // panelX equals the knob area's right margin, 10 in the example. The width is capped at q and
    // at the room left of the scope less that margin on each side, 280, so it is 200.
    randomizerView.setBounds (panelX, knobArea.getY(), juce::jlimit (0, q, scopeFrame.getX() - 2 * panelX), areaH);
}

void FooterView::paint (juce::Graphics& g)
{
    const int width = getWidth();
    g.setColour (palette->getColour (ColourPalette::panel));
    // A 2 px rule in the panel colour along the top edge, then the background colour over the rest
    // of the height.
    g.fillRect (0, 0, width, 2);
    g.setColour (palette->getColour (ColourPalette::background));
    g.fillRect (0, 2, width, juce::jmax (getHeight() - 2, 0));

    g.setColour (palette->getColour (ColourPalette::panel));
    g.fillRect (scopeFrame);
    g.setColour (palette->getColour (ColourPalette::scopeBackground));
    g.fillRect (scopeFrame.reduced (2));
}
} // namespace Torvelle
