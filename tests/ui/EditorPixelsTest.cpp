#include "support/PresetFolder.h"
#include "ui/UiTestSupport.h"

#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/TorvelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;

// The whole editor drawn headless at its design size, after one tick of its timer. The
// process-wide typeface cache keeps the editor's font for the names it drew, so it is emptied
// afterwards: later tests must find the fonts they ask for.
struct EditorPicture : ::testing::Test
{
    ~EditorPicture() override { juce::Typeface::clearTypefaceCache(); }

    juce::Image draw()
    {
        TorvelleAudioProcessorEditor editor (processor);
        editor.setSize (980, 600);
        editor.getMainComponent().timerCallback();
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    static int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    }

    PresetFolder presets;
    TorvelleAudioProcessor processor;
};

TEST_F (EditorPicture, PresetNameBoxIsDrawnInTheAccentColour)
{
    processor.setPresetName ("I");
    const auto picture = draw();

    // The name box is (359, 18, 262, 24); its corners lie clear of the centred name.
    const juce::Colour accent (0xff1c91ab);
    for (const auto point : { juce::Point<int> { 361, 20 }, { 618, 20 }, { 361, 40 }, { 618, 40 }, { 400, 30 } })
        EXPECT_EQ (picture.getPixelAt (point.x, point.y), accent) << point.toString();
    EXPECT_NE (picture.getPixelAt (357, 30), accent) << "the box ends where the previous arrow's gap begins";
}

// Points on the ring where the MIX knob draws its wedge (between its cap and its outer edge).
std::vector<juce::Point<int>> mixWedgeRing()
{
    // The MIX knob: footer (0, 500), knob (907, 23, 40, 40); radius 18, wedge radius 16.2, cap 13.5.
    const juce::Point<float> centre { 927.0f, 543.0f };
    std::vector<juce::Point<int>> points;
    for (int degrees = -140; degrees <= 140; degrees += 10)
    {
        const auto angle = juce::degreesToRadians ((float) degrees);
        points.push_back ((centre + juce::Point<float> { std::sin (angle), -std::cos (angle) } * 15.0f).roundToInt());
    }
    return points;
}

int tealPointsOnTheMixRing (const juce::Image& picture)
{
    int teal = 0;
    for (const auto point : mixWedgeRing())
    {
        const auto pixel = picture.getPixelAt (point.x, point.y);
        teal += pixel.getBlue() > 100 && pixel.getGreen() > 80 && pixel.getRed() < 80;
    }
    return teal;
}

TEST_F (EditorPicture, MixWedgeIsEmptyAtFiftyPercentAndGrowsFromTheTop)
{
    setParameter (processor, "Dry_Wet", 50.0f);
    EXPECT_EQ (tealPointsOnTheMixRing (draw()), 0);

    setParameter (processor, "Dry_Wet", 75.0f);
    const auto quarterUp = tealPointsOnTheMixRing (draw());
    setParameter (processor, "Dry_Wet", 100.0f);
    const auto fullyUp = tealPointsOnTheMixRing (draw());
    EXPECT_GT (quarterUp, 3);
    EXPECT_GT (fullyUp, quarterUp);
}

TEST_F (EditorPicture, SlotTogglesShowTheirEffectsCategoryColours)
{
    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> types;
    const int typeOfSlot[] = { 1, 5, 9, 13, 17, 21 };
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        setParameter (processor, Torvelle::slotParameterId (slot, Torvelle::effectType), (float) typeOfSlot[slot]);
    processor.getRandomizerLocks()[4] = true;

    const auto picture = draw();

    // The panel lies at (10, 507) and is 245 x 88: toggle i fills (13 + 40 i, 576, 38, 16).
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        const juce::Colour category (types->categoryColours[(size_t) types->entries[(size_t) typeOfSlot[slot]].category]);
        const auto pixel = picture.getPixelAt (13 + 40 * slot + 5, 576 + 5);
        if (slot == 4)
            EXPECT_LE (distance (pixel, juce::Colour (0xff272727)), 6) << "a locked slot shows a dark button";
        else
            EXPECT_LE (distance (pixel, category.withMultipliedBrightness (0.8f)), 9)
                << "slot " << slot << ": " << pixel.toDisplayString (false) << " for " << category.toDisplayString (false);
    }
}
} // namespace
