/*
 * Tests the step editor of a chain block: where its 16 bars and control panels sit, how mouse
 * strokes become step values and callbacks, and how edits, randomizing and preset loads reach the
 * processor's step store. The colour tests then check the bar colours. StepFixture works on slot 3
 * in X sequence mode. pointOnStep turns a step and a value from 0 to 1 into a point on that bar,
 * and processorSteps reads one processor row (0 for X, 1 for Y). StepColourFixture fills the X
 * steps with 1 and sets LPF with length 5, so the bar colours can be sampled from a snapshot.
 */
#include "ChainTestSupport.h"

#include <set>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
struct StepFixture : ChainFixture
{
    // Every test here starts with the editor showing slot 3's X steps.
    StepFixture() { loadViewMode (slot, EffectBlockComponent::xSequenceMode); }

    StepEditor& editor() { return block (slot).getStepEditor(); }

    std::array<float, Torvelle::numSequencerSteps> processorSteps (bool xAxis)
    {
        // Row 0 matches sequencers[0] (X) and row 1 matches sequencers[1] (Y).
        return processor.getSteps().getRow (slot, xAxis ? 0 : 1);
    }

    // The centre of a step's column, at a height giving the value.
    juce::Point<float> pointOnStep (int step, float value)
    {
        // Value 0 maps to the bar's bottom edge and 1 to its top. For step 0 at (10, 4, 7, 77),
        // value 0.5 gives x 13 and y 81 - 38.5 = 42.5.
        const auto bounds = editor().getStepBounds (step);
        return { (float) bounds.getCentreX(), (float) bounds.getBottom() - value * (float) bounds.getHeight() };
    }

    const int slot = 3;
};
} // namespace

TEST_F (StepFixture, TheStepBarsAndPanelsSitAtTheirPixels)
{
    // The step area is 155 by 77 at (4, 4). Step k starts at x 10 + 9k and is 7 wide, which leaves
    // 2-pixel gaps; step 15 spans 145 to 152. The rate and length panels sit below at y 87. Each
    // panel has a 16-pixel caption on top, then a value label and a slider side by side. The
    // direction and random buttons fill the row at y 137.
    EXPECT_EQ (editor().getSequencerArea(), juce::Rectangle<int> (4, 4, 155, 77));
    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
        EXPECT_EQ (editor().getStepBounds (k), juce::Rectangle<int> (10 + 9 * k, 4, 7, 77)) << k;
    EXPECT_EQ (editor().getRatePanel(), juce::Rectangle<int> (6, 87, 73, 46));
    EXPECT_EQ (editor().getLengthPanel(), juce::Rectangle<int> (83, 87, 74, 46));

    const auto& controls = block (slot).sequencers[0].controls;
    EXPECT_EQ (controls.captionLabels[0].getBounds(), juce::Rectangle<int> (6, 87, 73, 16));
    EXPECT_EQ (controls.captionLabels[1].getBounds(), juce::Rectangle<int> (83, 87, 74, 16));
    EXPECT_EQ (controls.valueLabels[0].getBounds(), juce::Rectangle<int> (6, 103, 36, 30));
    EXPECT_EQ (controls.valueLabels[1].getBounds(), juce::Rectangle<int> (83, 103, 37, 30));
    EXPECT_EQ (controls.sliders[0].getBounds(), juce::Rectangle<int> (42, 103, 36, 30));
    EXPECT_EQ (controls.sliders[1].getBounds(), juce::Rectangle<int> (120, 103, 37, 30));
    EXPECT_EQ (controls.directionButton.getBounds(), juce::Rectangle<int> (6, 137, 73, 20));
    EXPECT_EQ (controls.randomButton.getBounds(), juce::Rectangle<int> (83, 137, 74, 20));
}

TEST_F (StepFixture, DraggingFromBottomLeftToTopRightDrawsARisingRamp)
{
    const auto area = editor().getSequencerArea().toFloat();
    auto gesture = blockGesture (block (slot));

    // The press is at the bottom-left. 161 drag points then walk the diagonal from t = 0 to t = 1,
    // ending at the top-right, so every bar gets its own point of the rising line.
    gesture.press ({ area.getX() + 1.0f, area.getBottom() - 1.0f });
    for (int i = 0; i <= 160; ++i)
    {
        const auto t = (float) i / 160.0f;
        gesture.drag ({ area.getX() + t * (area.getWidth() - 1.0f), area.getBottom() - 1.0f - t * (area.getHeight() - 1.0f) });
    }
    gesture.release ({ area.getRight() - 1.0f, area.getY() });

    const auto& steps = block (slot).sequencers[0].steps;
    // Steps must rise strictly across all 16 bars, from below 0.15 to above 0.85.
    for (int k = 1; k < Torvelle::numSequencerSteps; ++k)
        EXPECT_GT (steps[(size_t) k], steps[(size_t) k - 1]) << k;
    EXPECT_LT (steps[0], 0.15f);
    EXPECT_GT (steps[15], 0.85f);
    EXPECT_EQ (block (slot).sequencers[1].steps, (std::array<float, 16> {})) << "the X editor leaves the Y steps alone";
}

// A stroke is one edit, which reports the steps of the axis shown at each move.
TEST_F (StepFixture, AStrokeIsOneEditOfTheShownAxis)
{
    // In both modes, the press reports only "began". Each drag and the release add one steps
    // callback, and the log shows its label with the shown axis appended. The stroke ends with one
    // "ended".
    for (int mode : { EffectBlockComponent::xSequenceMode, EffectBlockComponent::ySequenceMode })
    {
        loadViewMode (slot, mode);
        CallbackLog calls;
        calls.listenTo (editor().onEditBegan, "began");
        calls.listenTo (editor().onStepsEdited, "steps");
        calls.listenTo (editor().onEditEnded, "ended");

        auto stroke = blockGesture (block (slot));
        stroke.press (pointOnStep (2, 0.2f));
        stroke.drag (pointOnStep (5, 0.5f));
        stroke.release (pointOnStep (9, 0.9f));

        const juce::String steps = mode == EffectBlockComponent::xSequenceMode ? "steps X" : "steps Y";
        EXPECT_EQ (calls.received, (juce::StringArray { "began", steps, steps, "ended" })) << calls.received.joinIntoString (", ");
    }
}

TEST_F (StepFixture, EditedStepsReachTheProcessorAtOnce)
{
    for (int mode : { EffectBlockComponent::xSequenceMode, EffectBlockComponent::ySequenceMode })
    {
        loadViewMode (slot, mode);
        const auto xAxis = mode == EffectBlockComponent::xSequenceMode;
        // A click at half height of step 6 changes only that step in the processor, with no
        // refresh in between. The tolerance of 1/77 is one pixel of the 77-pixel bar.
        blockGesture (block (slot)).click (pointOnStep (6, 0.5f));

        auto expected = std::array<float, 16> {};
        expected[6] = processorSteps (xAxis)[6];
        EXPECT_NEAR (expected[6], 0.5f, 1.0f / 77.0f);
        EXPECT_EQ (processorSteps (xAxis), expected);
    }
}

TEST_F (StepFixture, EveryStepCanBeEditedAlsoBeyondTheLength)
{
    // A length of 4 does not stop editing: clicking all 16 bars at full height sets every
    // processor value to 1.
    set (Torvelle::xSeqSteps, slot, 4.0f);
    controller.refresh();
    ASSERT_EQ (block (slot).sequencers[0].length, 4);

    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
        blockGesture (block (slot)).click (pointOnStep (k, 1.0f));
    controller.refresh();

    for (auto stepValue : processorSteps (true))
        EXPECT_EQ (stepValue, 1.0f);
}

TEST_F (StepFixture, AReleaseInTheGapBetweenTwoStepsChangesNothingButStillReports)
{
    CallbackLog messages;
    messages.listenTo (editor().onStepsEdited, "steps");
    const auto gapX = (float) editor().getStepBounds (4).getRight(); // 2-pixel gap: 46 and 47

    // Clicks in the gap between bars leave every step at 0, but each one still sends a steps
    // callback, so two clicks log two.
    for (auto x : { gapX, gapX + 1.0f })
        blockGesture (block (slot)).click ({ x, 20.0f });
    controller.refresh();

    EXPECT_EQ (block (slot).sequencers[0].steps, (std::array<float, 16> {}));
    EXPECT_EQ (processorSteps (true), (std::array<float, 16> {}));
    EXPECT_EQ (messages.received, (juce::StringArray { "steps X", "steps X" }));
}

// Mouse events of a quick stroke arrive bars apart; every bar the stroke crosses takes its height.
TEST_F (StepFixture, AFastStrokeSetsEveryBarAlongItsLine)
{
    // expected uses -1 for a bar that must exceed the bar before it by more than 2/77, which
    // checks a line's rise without fixing its values.
    struct Case
    {
        const char* name;
        std::vector<juce::Point<float>> points; // press, drags..., release
        std::array<float, 16> expected; // -1: rising from the previous bar
    };
    // The area is 77 high, so top + 38.5 is half height. Points above the top give 1 and points
    // below the bottom give 0, so a stroke outside still sets values.
    const auto top = (float) editor().getSequencerArea().getY();
    const auto bottom = (float) editor().getSequencerArea().getBottom();
    auto all = [] (float v) { std::array<float, 16> a; a.fill (v); return a; };
    auto rising = [] { std::array<float, 16> a; a.fill (-1.0f); a[0] = 0.0f; a[15] = 1.0f; return a; }();
    const auto x0 = (float) editor().getStepBounds (0).getX(), x15 = (float) editor().getStepBounds (15).getRight();
    const Case cases[] = {
        { "across all bars in three jumps, at full height", { { x0, top }, { x0 + 40.0f, top }, { x0 + 100.0f, top }, { x15, top }, { x15, top } }, all (1.0f) },
        { "back from right to left in one jump, at half height", { { x15, top + 38.5f }, { x0, top + 38.5f }, { x0, top + 38.5f } }, all (0.5f) },
        { "a rising line in one jump", { { x0, bottom - 1.0f }, { x15, top }, { x15, top } }, rising },
        { "below the bars sets 0", { { x0, top }, { x0, bottom + 40.0f }, { x15, bottom + 40.0f }, { x15, bottom + 40.0f } }, all (0.0f) },
        { "above the bars sets 1", { { x15, bottom - 1.0f }, { x15, top - 30.0f }, { x0, top - 30.0f }, { x0, top - 30.0f } }, all (1.0f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The editor's X steps are reset to 0.37 before each case, so a bar the stroke skipped
        // keeps that value and fails its check.
        for (auto& step : block (slot).sequencers[0].steps)
            step = 0.37f;
        auto stroke = blockGesture (block (slot));
        stroke.press (c.points.front());
        for (size_t i = 1; i + 1 < c.points.size(); ++i)
            stroke.drag (c.points[i]);
        stroke.release (c.points.back());

        const auto steps = processorSteps (true);
        for (size_t k = 0; k < 16; ++k)
        {
            // A tolerance of 4/77, about four pixels of bar height.
            if (c.expected[k] >= 0.0f)
                EXPECT_NEAR (steps[k], c.expected[k], 4.0f / 77.0f) << "bar " << k;
            else
                EXPECT_GT (steps[k], steps[k - 1] + 2.0f / 77.0f) << "bar " << k;
        }
    }
}

// The press at y 120 falls in the panels below the bars (which start at y 87), and the drag to y
// 100 stays there. So the stroke neither edits steps nor reports.
TEST_F (StepFixture, DraggingOutsideTheStepAreaChangesNothing)
{
    CallbackLog messages;
    messages.listenTo (editor().onStepsEdited, "steps");
    auto gesture = blockGesture (block (slot));
    gesture.press ({ 50.0f, 120.0f });
    gesture.drag ({ 60.0f, 100.0f });
    gesture.release ({ 60.0f, 100.0f });

    EXPECT_EQ (block (slot).sequencers[0].steps, (std::array<float, 16> {}));
    EXPECT_TRUE (messages.received.isEmpty());
}

TEST_F (StepFixture, RndReplacesAllSixteenStepsOfTheShownSequencerOnly)
{
    // The length of 4 does not limit randomizing. All 16 values fall strictly between 0 and 1 with
    // more than 8 distinct. The Y random button is hidden in X mode, and the Y row stays at zero.
    set (Torvelle::xSeqSteps, slot, 4.0f);
    controller.refresh();
    auto& rnd = block (slot).sequencers[0].controls.randomButton;
    ASSERT_TRUE (rnd.isVisible());
    ASSERT_FALSE (block (slot).sequencers[1].controls.randomButton.isVisible());

    clickAt (block (slot), rnd.getBounds().getCentre());
    controller.refresh();

    const auto steps = processorSteps (true);
    for (auto stepValue : steps)
    {
        EXPECT_GT (stepValue, 0.0f);
        EXPECT_LT (stepValue, 1.0f);
    }
    EXPECT_GT (std::set<float> (steps.begin(), steps.end()).size(), 8u);
    EXPECT_EQ (processorSteps (false), (std::array<float, 16> {}));
}

TEST_F (StepFixture, APresetLoadedAfterAStrokeReplacesItsSteps)
{
    // A preset whose X steps of the slot are all 0.25.
    for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        processor.getSteps().setValue (slot, 0, step, 0.25f);
    // The preset is saved while all X steps hold 0.25, and the steps are then zeroed, so any 0.25
    // seen later can only come from loading it.
    const auto preset = processor.createStateXml (false, false);
    for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        processor.getSteps().setValue (slot, 0, step, 0.0f);

    blockGesture (block (slot)).click (pointOnStep (2, 0.8f));
    controller.refresh();
    // The second stroke gets no refresh before the load. After loading, both the processor and the
    // editor hold 0.25, and one more refresh must not send the stroke again.
    blockGesture (block (slot)).click (pointOnStep (9, 0.9f));
    processor.loadStateXml (*preset, false, false);
    controller.refresh();

    std::array<float, 16> presetSteps;
    presetSteps.fill (0.25f);
    EXPECT_EQ (processorSteps (true), presetSteps);
    EXPECT_EQ (block (slot).sequencers[0].steps, presetSteps);

    controller.refresh();
    EXPECT_EQ (processorSteps (true), presetSteps) << "the replaced edit does not come back later";
}

TEST_F (StepFixture, ARandomizedSlotOfTheRandomizerReachesTheProcessorAtOnce)
{
    // With no refresh, the processor's row 1 of slot 1 already equals block 1's Y steps. The sum
    // of the first two values being above 0 rules out a row left at zero.
    controller.randomizeSteps (1, 1);
    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
        EXPECT_EQ (processor.getSteps().getValue (1, 1, (size_t) k), block (1).sequencers[1].steps[(size_t) k]);
    EXPECT_GT (processor.getSteps().getValue (1, 1, 0) + processor.getSteps().getValue (1, 1, 1), 0.0f);
}

//==============================================================================
namespace
{
juce::Colour pixel (EffectBlockComponent& block, juce::Point<int> at)
{
    return block.createComponentSnapshot (block.getLocalBounds()).getPixelAt (at.x, at.y);
}

juce::Colour over (juce::Colour below, juce::Colour above)
{
    return below.overlaidWith (above);
}

// Blending in the renderer's integer arithmetic may differ from the exact blend by a unit.
::testing::AssertionResult closeTo (juce::Colour actual, juce::Colour expected)
{
    // Each channel, alpha included, may differ by one unit.
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 1; };
    if (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
        && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}
} // namespace

struct StepColourFixture : StepFixture
{
    // The X steps are written straight into the store as 1 and marked replaced before the refresh,
    // so every bar fills its column and its centre shows the bar colour.
    StepColourFixture()
    {
        for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
            processor.getSteps().setValue ((size_t) slot, 0, (size_t) k, 1.0f);
        processor.getSteps().markReplaced();
        set (Torvelle::effectType, slot, 9.0f); // LPF
        set (Torvelle::xSeqSteps, slot, 5.0f);
        controller.refresh();
    }

    juce::Colour barColour (int step) { return pixel (block (slot), editor().getStepBounds (step).getCentre()); }
};

// With length 5 and the sequencer active, steps 0 to 4 use the effect colour and later steps are
// grey. Steps 0, 4, 8 and 12 are full brightness, and the rest are halved. Playing step 13 keeps
// the highlight off every bar that is checked.
TEST_F (StepColourFixture, StepsAreColouredByLengthAndBeat)
{
    set (Torvelle::xSeqActive, slot, 1.0f);
    processor.getSteps().setPlayingStep ((size_t) slot, 0, 13); // outside what is checked below
    controller.refresh();

    const auto effect = block (slot).getEffectColour();
    const auto grey = juce::Colour (0xffbdbdbd);

    EXPECT_EQ (barColour (0), effect);
    EXPECT_EQ (barColour (4), effect);
    for (int k : { 1, 2, 3 })
        EXPECT_EQ (barColour (k), effect.withMultipliedBrightness (0.5f)) << k;
    for (int k : { 8, 12 })
        EXPECT_EQ (barColour (k), grey) << k;
    for (int k : { 5, 6, 7, 9, 15 })
        EXPECT_EQ (barColour (k), grey.withMultipliedBrightness (0.5f)) << k;
}

TEST_F (StepColourFixture, TheBackgroundsMarkEveryFourthStep)
{
    // Steps 0 and 1 drop to 0, so their centres show the background behind the bars. Step 0, a
    // fourth step, gets the 0x3f grey overlay over black, and step 1 gets the 0x20 one.
    processor.getSteps().setValue ((size_t) slot, 0, 0, 0.0f);
    processor.getSteps().setValue ((size_t) slot, 0, 1, 0.0f);
    processor.getSteps().markReplaced();
    controller.refresh();

    EXPECT_TRUE (closeTo (barColour (0), over (juce::Colours::black, juce::Colour (0x3fbdbdbd))));
    EXPECT_TRUE (closeTo (barColour (1), over (juce::Colours::black, juce::Colour (0x20bdbdbd))));
    // Between the steps the interior stays black.
    EXPECT_EQ (pixel (block (slot), { editor().getStepBounds (0).getRight(), 40 }), juce::Colours::black);
}

// With the sequencer off, even bars inside the length are grey, while beat dimming still applies.
// Playing step 2 draws no highlight.
TEST_F (StepColourFixture, WithTheSequencerOffAllBarsAreGreyAndNoStepIsHighlighted)
{
    processor.getSteps().setPlayingStep ((size_t) slot, 0, 2);
    controller.refresh();
    const auto grey = juce::Colour (0xffbdbdbd);

    EXPECT_EQ (barColour (0), grey);
    EXPECT_EQ (barColour (2), grey.withMultipliedBrightness (0.5f));
    EXPECT_EQ (barColour (4), grey);
    EXPECT_EQ (barColour (5), grey.withMultipliedBrightness (0.5f));
}

TEST_F (StepColourFixture, ThePlayingStepIsHighlighted)
{
    set (Torvelle::xSeqActive, slot, 1.0f);
    processor.getSteps().setPlayingStep ((size_t) slot, 0, 2);
    controller.refresh();
    const auto dimmed = block (slot).getEffectColour().withMultipliedBrightness (0.5f);

    // The playing bar has half-transparent white over its dimmed colour, and its neighbour keeps
    // the dimmed colour alone.
    EXPECT_TRUE (closeTo (barColour (2), over (dimmed, juce::Colour (0x7fffffff))));
    EXPECT_EQ (barColour (3), dimmed);
    // The highlight reaches 2 pixels below the bar.
    const auto below = editor().getStepBounds (2).getBottomLeft() + juce::Point<int> (3, 1);
    // Below the bar, the highlight lies over the background, which itself lies over black.
    EXPECT_TRUE (closeTo (pixel (block (slot), below), over (over (juce::Colours::black, juce::Colour (0x20bdbdbd)), juce::Colour (0x7fffffff))));

    // Once the playing step moves to 3, step 2 loses its highlight at the next refresh.
    processor.getSteps().setPlayingStep ((size_t) slot, 0, 3);
    controller.refresh();
    EXPECT_EQ (barColour (2), dimmed);
}
