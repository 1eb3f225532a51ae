/*
 * Builds the header's preset bar and its configuration and save buttons from embedded SVG artwork,
 * and draws the two logos in paint. The preset name is a label with a transparent button laid
 * exactly over it, so a click on the name reaches the button while the label shows the text. The
 * modified marker sits on the name's right end, starts hidden and takes no clicks. Layout is fixed
 * in pixels around a centred 320 x 24 group, so only the group's position follows the header's
 * size.
 */
#include "HeaderView.h"

#include <BinaryData.h>

namespace Torvelle
{
namespace
{
std::unique_ptr<juce::Drawable> parseSvg (const char* data, int size)
{
    return juce::Drawable::createFromImageData (data, (size_t) size);
}

// An arrow drawn in the accent colour instead of its artwork's white.
std::unique_ptr<juce::Drawable> arrowImage (const char* data, int size, juce::Colour accent)
{
    auto drawable = parseSvg (data, size);
    // A failed parse gives null, which is returned as it is; replaceColour swaps only opaque
    // white, so other colours in the artwork keep their own.
    if (drawable != nullptr)
        drawable->replaceColour (juce::Colour (0xffffffff), accent);
    return drawable;
}

// The arrows fill their whole button over a transparent background.
std::unique_ptr<juce::DrawableButton> arrowButton (const juce::String& name, const char* normal, int normalSize,
                                                   const char* pressed, int pressedSize, juce::Colour accent)
{
    // ImageStretched makes the arrow fill its button whatever the button's proportions, while the
    // icon buttons below use ImageFitted to keep theirs.
    auto button = std::make_unique<KeyboardButton<juce::DrawableButton>> (name, juce::DrawableButton::ImageStretched);
    const auto normalImage = arrowImage (normal, normalSize, accent);
    const auto pressedImage = arrowImage (pressed, pressedSize, accent);
    // DrawableButton::setImages keeps its own copies, so the parsed images can be freed when this
    // function returns.
    button->setImages (normalImage.get(), nullptr, pressedImage.get());
    return button;
}

std::unique_ptr<juce::DrawableButton> iconButton (const juce::String& name, const char* data, int size)
{
    auto button = std::make_unique<KeyboardButton<juce::DrawableButton>> (name, juce::DrawableButton::ImageFitted);
    const auto image = parseSvg (data, size);
    button->setImages (image.get());
    return button;
}
} // namespace

HeaderView::HeaderView()
{
    const auto accent = palette->getColour (ColourPalette::accent);

    presetName.setFont (juce::Font (18.0f, juce::Font::plain));
    presetName.setJustificationType (juce::Justification::centred);
    presetName.setColour (juce::Label::backgroundColourId, accent);
    presetName.setColour (juce::Label::textColourId, palette->getColour (ColourPalette::textOnColour));

    modifiedMarker.setText ("*", juce::dontSendNotification);
    modifiedMarker.setFont (presetName.getFont());
    modifiedMarker.setJustificationType (juce::Justification::centred);
    modifiedMarker.setColour (juce::Label::textColourId, palette->getColour (ColourPalette::textOnColour));
    modifiedMarker.setInterceptsMouseClicks (false, false);

    // Fully transparent and drawn with transparentLook, so only the label beneath shows, while the
    // button still receives the clicks on the name.
    presetNameButton.setAlpha (0.0f);
    presetNameButton.setLookAndFeel (transparentLook);

    prevButton = arrowButton ("prev", BinaryData::Prev_svg, BinaryData::Prev_svgSize,
                              BinaryData::PrevClicked_svg, BinaryData::PrevClicked_svgSize, accent);
    nextButton = arrowButton ("next", BinaryData::Next_svg, BinaryData::Next_svgSize,
                              BinaryData::NextClicked_svg, BinaryData::NextClicked_svgSize, accent);
    configButton = iconButton ("config", BinaryData::ConfigIco_svg, BinaryData::ConfigIco_svgSize);
    saveButton = iconButton ("save", BinaryData::DiskIco_svg, BinaryData::DiskIco_svgSize);

    // Either logo stays null if its data does not parse, and paint checks for that before drawing.
    logo = parseSvg (BinaryData::Torvelle_Logo_svg, BinaryData::Torvelle_Logo_svgSize);
    makerLogo = parseSvg (BinaryData::QW_Typo_Light_svg, BinaryData::QW_Typo_Light_svgSize);

    // What assistive technology calls the buttons; the name box reads out as the label it is.
    prevButton->setTitle ("Previous preset");
    presetNameButton.setTitle ("Presets");
    nextButton->setTitle ("Next preset");
    configButton->setTitle ("Configuration");
    saveButton->setTitle ("Save preset");
    presetNameButton.setTooltip ("The current preset; \"*\" marks changes since it was loaded or saved. Click for the list of presets.");
    prevButton->setTooltip ("Load the previous preset.");
    nextButton->setTooltip ("Load the next preset.");
    configButton->setTooltip ("Settings, MIDI maps, folders and version.");
    saveButton->setTooltip ("Save the current state as a preset.");

    addAndMakeVisible (presetName);
    addChildComponent (modifiedMarker);
    addAndMakeVisible (presetNameButton);
    addAndMakeVisible (*prevButton);
    addAndMakeVisible (*nextButton);
    addAndMakeVisible (*configButton);
    addAndMakeVisible (*saveButton);
}

HeaderView::~HeaderView()
{
    // Detaches the look set in the constructor, so the button holds no look and feel once this
    // view's members start to be destroyed.
    presetNameButton.setLookAndFeel (nullptr);
}

void HeaderView::resized()
{
    // The preset group, 320 x 24, is centred; the configuration and save buttons follow it.
    const int x0 = (getWidth() - 320) / 2;
    const int y0 = (getHeight() - 24) / 2;

    // For an 800 x 40 header, x0 is 240 and y0 is 8: previous at 240, the name from 269 to 531,
    // next from 536 to 560, then configuration at 572 and save at 600, each 20 px square and 2 px
    // lower so that they centre on the 24 px row.
    prevButton->setBounds (x0, y0, 24, 24);
    presetName.setBounds (x0 + 29, y0, 262, 24);
    presetNameButton.setBounds (presetName.getBounds());
    // The marker lies inside the name box, 2 px from its right edge, rather than beside it.
    modifiedMarker.setBounds (presetName.getRight() - 18, y0, 16, 24);
    nextButton->setBounds (x0 + 296, y0, 24, 24);
    configButton->setBounds (x0 + 332, y0 + 2, 20, 20);
    saveButton->setBounds (x0 + 360, y0 + 2, 20, 20);
}

void HeaderView::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::background));

    const int height = getHeight();
    // The logo is aligned left in a 200 px area with a 10 px margin, and the maker logo right in a
    // 192 px area ending 14 px from the right edge; jmax keeps a header under 20 or 28 px tall
    // from giving either area a negative height.
    if (logo != nullptr)
        logo->drawWithin (g, juce::Rectangle<int> (10, 10, 200, juce::jmax (height - 20, 0)).toFloat(),
                          juce::RectanglePlacement::xLeft, 1.0f);
    if (makerLogo != nullptr)
        makerLogo->drawWithin (g, juce::Rectangle<int> (getWidth() - 206, 14, 192, juce::jmax (height - 28, 0)).toFloat(),
                               juce::RectanglePlacement::xRight, 1.0f);
}
} // namespace Torvelle
