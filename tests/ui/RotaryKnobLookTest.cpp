/*
 * Renders rotary sliders through the plain and bipolar looks and checks the drawing pixel by
 * pixel. A Knob helper gives every slider the same size, range, drag style and red fill, so
 * pixelAt can sample by angle and by distance from the centre in radii, and wedgeCovers reads the
 * one ring where only the value wedge shows. A parameterised test checks which angles are covered
 * for each look and value; two more check that a disabled knob fades only its wedge and pointer,
 * and that knobs too small for their layers stay inside their box.
 */
#include "PixelTools.h"
#include "ui/QWBipolarLook.h"
#include "ui/QWLook.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using pixel_tools::isClose;

// Pure red keeps the wedge apart from the greys by its channels alone, even when blended at
// reduced alpha.
const juce::Colour wedgeRed { 0xffff0000 };
const juce::Colour knobBackGrey { 0xff1d1d1d };

// A 204 pixel box around a radius of 100 leaves a 2 pixel margin on each side.
constexpr int knobSize = 204;                      // radius 100 around (102, 102)
constexpr float knobRadius = 100.0f;
constexpr float pi = juce::MathConstants<float>::pi;

// A knob with the editor's rotary travel (from 1.2 pi to 2.8 pi, symmetric around the top).
struct Knob
{
    // With a range of 0 to 1 the value is the fraction of the travel, so 0.75 puts the pointer at
    // 1.2 pi + 0.75 × 1.6 pi = 2.4 pi.
    explicit Knob (juce::LookAndFeel& look, double value)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setColour (juce::Slider::rotarySliderFillColourId, wedgeRed);
        slider.setLookAndFeel (&look);
        slider.setBounds (0, 0, knobSize, knobSize);
    }

    // The slider is given back the default look before it is destroyed.
    ~Knob() { slider.setLookAndFeel (nullptr); }

    juce::Slider slider;
};

// The pixel at a clockwise angle from twelve o'clock and a distance from the centre in radii.
juce::Colour pixelAt (const juce::Image& image, float angle, float radii)
{
    // Screen y grows downward, so the cosine is subtracted: angle 0.5 pi at 0.82 radii lands at
    // (102 + 82, 102) = (184, 102).
    const auto centre = knobSize * 0.5f;
    return image.getPixelAt (juce::roundToInt (centre + radii * knobRadius * std::sin (angle)),
                             juce::roundToInt (centre - radii * knobRadius * std::cos (angle)));
}

// The wedge shows in the ring between the cap (0.75 r) and the wedge's own edge (0.9 r).
bool wedgeCovers (const juce::Image& image, float angle)
{
    const auto pixel = pixelAt (image, angle, 0.82f);
    // A high red and a low green accept the wedge at full or reduced alpha over the dark back
    // while rejecting every grey layer.
    return pixel.getRed() > 150 && pixel.getGreen() < 60;
}

int wedgePixelsAnywhere (const juce::Image& image)
{
    // 720 samples, one every half degree, take in the whole ring including angles outside the
    // travel.
    int count = 0;
    for (int step = 0; step < 720; ++step)
        count += wedgeCovers (image, (float) step / 720.0f * 2.0f * pi) ? 1 : 0;
    return count;
}

struct WedgeCase
{
    const char* name;
    bool bipolar;
    double value;
    // Each listed angle must show the wedge; bareAngles lists angles that must not.
    std::vector<float> coveredAngles;   // multiples of pi, clockwise from twelve o'clock
    std::vector<float> bareAngles;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo (const WedgeCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class KnobWedgeTest : public ::testing::TestWithParam<WedgeCase>
{
};
} // namespace

TEST_P (KnobWedgeTest, WedgeCoversTheValuesTravel)
{
    const auto& c = GetParam();
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    juce::SharedResourcePointer<Torvelle::QWBipolarLook> bipolarLook;
    // The cast is needed because the two branches of the conditional are different types and must
    // meet at a common reference.
    Knob knob (c.bipolar ? static_cast<juce::LookAndFeel&> (*bipolarLook) : *look, c.value);
    const auto image = pixel_tools::snapshot (knob.slider);

    for (const auto angle : c.coveredAngles)
        EXPECT_TRUE (wedgeCovers (image, angle * pi)) << "no wedge at " << angle << " pi";
    for (const auto angle : c.bareAngles)
        EXPECT_FALSE (wedgeCovers (image, angle * pi)) << "wedge at " << angle << " pi";

    // For an empty wedge the listed angles are not enough, so the whole ring is scanned as well.
    if (c.coveredAngles.empty())
        EXPECT_EQ (wedgePixelsAnywhere (image), 0);
}

// The travel runs from 1.2 pi (lower left) through the top (2 pi) to 2.8 pi (lower right).
INSTANTIATE_TEST_SUITE_P (
    Looks, KnobWedgeTest,
    ::testing::Values (
        WedgeCase { "PlainAtMiddleFillsFromTheStart", false, 0.5, { 1.3f, 1.6f, 1.9f }, { 2.1f, 2.5f } },
        WedgeCase { "PlainHighFillsFromTheStart", false, 0.75, { 1.3f, 1.8f, 2.3f }, { 2.5f, 2.7f } },
        WedgeCase { "BipolarAtMiddleIsEmpty", true, 0.5, {}, { 1.3f, 1.9f, 2.1f, 2.7f } },
        WedgeCase { "BipolarLowTurnsAnticlockwiseFromTheTop", true, 0.25, { 1.65f, 1.8f, 1.95f }, { 1.5f, 2.05f, 2.3f } },
        WedgeCase { "BipolarHighTurnsClockwiseFromTheTop", true, 0.75, { 2.05f, 2.2f, 2.35f }, { 1.95f, 1.7f, 2.5f } },
        WedgeCase { "BipolarAtMinimumFillsTheLeftHalf", true, 0.0, { 1.25f, 1.6f, 1.95f }, { 2.05f, 2.7f } },
        WedgeCase { "BipolarAtMaximumFillsTheRightHalf", true, 1.0, { 2.05f, 2.4f, 2.75f }, { 1.3f, 1.95f } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (KnobLook, DisabledKnobDrawsWedgeAndPointerAtHalfAlphaOverOpaqueLayers)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    Knob enabled (*look, 0.75);
    Knob disabled (*look, 0.75);
    disabled.slider.setEnabled (false);

    const auto on = pixel_tools::snapshot (enabled.slider);
    const auto off = pixel_tools::snapshot (disabled.slider);

    // Value 0.75 puts the pointer at 1.2 pi + 0.75 × 1.6 pi = 2.4 pi.
    const auto pointerAngle = 2.4f * pi;
    const juce::Colour capGrey (0xff333333);

    // Wedge at alpha 0.8, then 0.4, over the back layer's dark disc.
    EXPECT_PRED3 (isClose, pixelAt (on, 1.6f * pi, 0.82f), knobBackGrey.interpolatedWith (wedgeRed, 0.8f), 3);
    EXPECT_PRED3 (isClose, pixelAt (off, 1.6f * pi, 0.82f), knobBackGrey.interpolatedWith (wedgeRed, 0.4f), 3);

    // Pointer opaque, then at half alpha, over the cap.
    EXPECT_PRED3 (isClose, pixelAt (on, pointerAngle, 0.33f), wedgeRed, 3);
    // At a third of the radius the pointer lies over the cap, so half alpha shows as an even mix
    // of the cap and the fill.
    EXPECT_PRED3 (isClose, pixelAt (off, pointerAngle, 0.33f), capGrey.interpolatedWith (wedgeRed, 0.5f), 3);

    // The two layers themselves keep full opacity: the black rim, the back disc outside the
    // wedge and the cap.
    for (const auto& image : { on, off })
    {
        // Angle pi is straight down, outside the travel, so no wedge or pointer reaches it and
        // only the layers show.
        EXPECT_PRED3 (isClose, pixelAt (image, 1.0f * pi, 0.95f), juce::Colour (0xff000000), 3);
        // 2.6 pi lies past the value's 2.4 pi, where the wedge has not reached.
        EXPECT_PRED3 (isClose, pixelAt (image, 2.6f * pi, 0.82f), knobBackGrey, 3);
        EXPECT_PRED3 (isClose, pixelAt (image, 1.0f * pi, 0.33f), capGrey, 3);
    }
}

TEST (KnobLook, KnobsTooSmallForTheirLayersDrawNothingOutsideTheirBox)
{
    juce::SharedResourcePointer<Torvelle::QWLook> look;
    juce::SharedResourcePointer<Torvelle::QWBipolarLook> bipolarLook;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.3);

    // Both looks are drawn through a QWLook pointer, which the static_cast only allows if
    // QWBipolarLook derives from QWLook.
    for (auto* knobLook : { static_cast<Torvelle::QWLook*> (&look.getObject()), static_cast<Torvelle::QWLook*> (&bipolarLook.getObject()) })
    {
        for (const auto size : { 0, 1, 2, 3 })
        {
            // A transparent 16 pixel image with the knob's box placed at (6, 6) leaves room on
            // every side to catch drawing that escapes.
            juce::Image image (juce::Image::ARGB, 16, 16, true);
            {
                juce::Graphics g (image);
                knobLook->drawRotarySlider (g, 6, 6, size, size, 0.3f, 1.2f * pi, 2.8f * pi, slider);
            }

            // Any pixel outside the box, even for a zero-sized knob, must keep alpha 0.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (! juce::Rectangle<int> (6, 6, size, size).contains (x, y))
                        EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << size << " px knob drew at " << x << ", " << y;
        }
    }
}
