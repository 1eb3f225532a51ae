/*
 * Checks the editor's footer strip: where it places its three knobs, the scope and the randomizer
 * at two strip heights; when its scope reports new samples from a ScopeFeed; and how the IN, OUT
 * and MIX knobs stay bound to the processor's parameters. The layout checks are table-driven
 * through a parameterised suite. The knob tests build a whole MainComponent over a real processor
 * and reach the footer through it. Host changes made on another thread only show on the knobs
 * after pending messages are dispatched.
 */
#include "support/MessageLoop.h"
#include "support/PresetFolder.h"
#include "ui/UiTestSupport.h"

#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/MainComponent.h"
#include "ui/FooterView.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

namespace
{
using namespace TorvelleTest;
using Box = juce::Rectangle<int>;

// One expected layout: the footer's size and the bounds each child must get at that size, in the
// footer's own coordinates.
struct FooterLayoutCase
{
    int width, height;
    Box knobArea, scopeFrame, scope, randomizer;
    // Both arrays run IN, OUT, MIX, the same order as the knobs array in the test body.
    std::array<Box, 3> sliders, labels; // IN, OUT, MIX
};

// Names a case by its size in GoogleTest output, so a failure reads "980 x 60" rather than a dump
// of bytes.
void PrintTo (const FooterLayoutCase& c, std::ostream* out) { *out << c.width << " x " << c.height; }

struct FooterLayout : ::testing::TestWithParam<FooterLayoutCase>
{
};

TEST_P (FooterLayout, PlacesKnobsScopeAndRandomizer)
{
    const auto& c = GetParam();
    Torvelle::ScopeFeed feed;
    FooterView footer (feed);
    // Bounds are read straight after setSize with no message dispatch, so the footer must place
    // its children synchronously when resized.
    footer.setSize (c.width, c.height);
    auto& scope = footer.getScope();

    EXPECT_EQ (footer.getKnobArea(), c.knobArea);
    EXPECT_EQ (footer.getScopeFrame(), c.scopeFrame);
    EXPECT_EQ (scope.getBounds(), c.scope);
    // The scope sits 2 px inside its frame on every side: frame {367, 6, 245, 88} gives scope
    // {369, 8, 241, 84}.
    EXPECT_EQ (scope.getParentComponent(), &footer);
    EXPECT_EQ (footer.randomizerView.getBounds(), c.randomizer);
    const LabelledKnob* knobs[] = { &footer.inKnob, &footer.outKnob, &footer.mixKnob };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (knobs[i]->slider.getBounds(), c.sliders[i]) << "knob " << i;
        EXPECT_EQ (knobs[i]->label.getBounds(), c.labels[i]) << "label " << i;
    }
    // At 980 px the randomizer ends at 255, well left of the frame's 367.
    EXPECT_LE (footer.randomizerView.getRight(), footer.getScopeFrame().getX());
}

// Knob area 725 + 245 ends at 970, a 10 px margin like the randomizer's left edge. Each label cell
// is 81 wide, and the slider is centred in it: (81 - 40) / 2 rounds to 20, so 745; at 60 px high,
// (81 - 32) / 2 gives 24, so 749.
INSTANTIATE_TEST_SUITE_P (
    Sizes, FooterLayout,
    ::testing::Values (
        FooterLayoutCase { 980, 100, { 725, 7, 245, 88 }, { 367, 6, 245, 88 }, { 369, 8, 241, 84 }, { 10, 7, 245, 88 },
                           { Box { 745, 23, 40, 40 }, Box { 826, 23, 40, 40 }, Box { 907, 23, 40, 40 } },
                           { Box { 725, 63, 81, 16 }, Box { 806, 63, 81, 16 }, Box { 887, 63, 81, 16 } } },
        // Lower than 68 px the knobs shrink with the strip.
        FooterLayoutCase { 980, 60, { 725, 7, 245, 48 }, { 367, 6, 245, 48 }, { 369, 8, 241, 44 }, { 10, 7, 245, 48 },
                           { Box { 749, 7, 32, 32 }, Box { 830, 7, 32, 32 }, Box { 911, 7, 32, 32 } },
                           { Box { 725, 39, 81, 16 }, Box { 806, 39, 81, 16 }, Box { 887, 39, 81, 16 } } }));

// The scope repaints only when its picture changes: new sound, or silence until it is flat.
TEST (FooterView, TheScopeChangesItsPictureOnlyWithNewSound)
{
    Torvelle::ScopeFeed feed;
    feed.addViewer();
    FooterView footer (feed);
    auto& scope = footer.getScope();
    // Each push is 4096 samples, and the scope spans 256 × 32 = 8192. Two silent pushes flush the
    // loud block, and the third leaves the picture unchanged.
    const std::vector<float> loud (4096, 0.5f), silence (4096, 0.0f);

    EXPECT_FALSE (scope.takeNewSamples()) << "nothing played";
    feed.push (loud.data(), (int) loud.size());
    EXPECT_TRUE (scope.takeNewSamples());
    EXPECT_FALSE (scope.takeNewSamples()) << "nothing new";

    // Silence scrolls the sound out over the scope's width of 256 columns of 32 samples, then
    // nothing moves any more.
    for (int i = 0; i < 2; ++i)
    {
        feed.push (silence.data(), (int) silence.size());
        EXPECT_TRUE (scope.takeNewSamples()) << i;
    }
    feed.push (silence.data(), (int) silence.size());
    EXPECT_FALSE (scope.takeNewSamples());
    // A single loud sample is enough to change the picture again.
    feed.push (loud.data(), 1);
    EXPECT_TRUE (scope.takeNewSamples());
}

// Members are built in declaration order: presets before the processor, and the processor before
// main, which the footer reference points into.
struct FooterKnobs : ::testing::Test
{
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    MainComponent main { processor };
    FooterView& footer = main.getFooter();
};

TEST_F (FooterKnobs, HostAutomationTurnsTheKnobs)
{
    const std::pair<const char*, juce::Slider*> bindings[] = { { "Dry_Wet", &footer.mixKnob.slider },
                                                               { "Input_Amp", &footer.inKnob.slider },
                                                               { "Output_Amp", &footer.outKnob.slider } };
    for (const auto& [id, slider] : bindings)
    {
        SCOPED_TRACE (id);
        auto* parameter = processor.getParameterTree().getParameter (id);
        // The slider range must equal the parameter's own range, so slider and parameter values
        // are in the same units.
        EXPECT_EQ (slider->getRange().getStart(), parameter->getNormalisableRange().start);
        EXPECT_EQ (slider->getRange().getEnd(), parameter->getNormalisableRange().end);

        // Hosts automate from their audio or their own threads; the knob follows on the message thread.
        std::thread host ([parameter = parameter] { parameter->setValueNotifyingHost (0.3f); });
        // Joined first, so the host's change is already queued before dispatch.
        host.join();
        dispatchPendingMessages();
        EXPECT_FLOAT_EQ ((float) slider->getValue(), parameter->convertFrom0to1 (0.3f));

        // From the message thread itself, the test expects the knob to follow with no dispatch.
        parameter->setValueNotifyingHost (0.8f);
        EXPECT_FLOAT_EQ ((float) slider->getValue(), parameter->convertFrom0to1 (0.8f));
    }
}

TEST_F (FooterKnobs, TurningAKnobWritesItsParameterInsideAGesture)
{
    GestureLog log (processor);
    auto& slider = footer.inKnob.slider;
    const auto before = parameterValue (processor, "Input_Amp");

    // A 60 px upward drag on a vertical-drag rotary slider.
    drag (slider, { 20.0f, 20.0f }, { 20.0f, -40.0f });

    EXPECT_GT (parameterValue (processor, "Input_Amp"), before) << "dragging up turns the knob up";
    EXPECT_FLOAT_EQ ((float) slider.getValue(), parameterValue (processor, "Input_Amp"));
    const auto index = parameterIndex (processor, "Input_Amp");
    // Exactly one begin and one end, both for Input_Amp: no other parameter is touched.
    EXPECT_EQ (log.begun, std::vector<int> { index });
    EXPECT_EQ (log.ended, std::vector<int> { index });
}

TEST_F (FooterKnobs, KnobsAreRotaryWithoutTextAndCaptioned)
{
    const std::pair<LabelledKnob*, const char*> knobs[] = { { &footer.inKnob, "IN" }, { &footer.outKnob, "OUT" }, { &footer.mixKnob, "MIX" } };
    for (const auto& [knob, caption] : knobs)
    {
        EXPECT_EQ (knob->slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob->slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob->label.getText(), caption);
    }
    // Only MIX draws with its bipolar look; IN has one too but must not use it.
    EXPECT_EQ (&footer.mixKnob.slider.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&footer.mixKnob.bipolarLook.get()));
    EXPECT_NE (&footer.inKnob.slider.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&footer.inKnob.bipolarLook.get()));
}
} // namespace
