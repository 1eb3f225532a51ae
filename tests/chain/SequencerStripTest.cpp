/*
 * Tests the meta strip under each chain slot by clicking it and reading parameters and painted
 * pixels. Checks cover the strip's pixel layout, bypass toggling from the name, the X and Y
 * sequencer toggles, column selection driving the block's view mode, and the text of the shown
 * sequencer controls. Clicks land through the fixture's clickAt, and parameter values are read
 * back with value. Components change only after controller.refresh. The helpers take snapshots to
 * read colours.
 */
#include "ChainTestSupport.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// Renders the component into an image and reads one pixel, so a check sees what is painted rather
// than what a member holds.
juce::Colour pixelOf (juce::Component& component, juce::Point<int> at)
{
    return component.createComponentSnapshot (component.getLocalBounds()).getPixelAt (at.x, at.y);
}

// The effect type indexes the shared table's entries, and that entry's category indexes
// categoryColours. For example, type 9 reads entries[9].category and takes the colour stored at
// that index.
juce::Colour categoryColourOf (int type)
{
    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
    return juce::Colour (table->categoryColours[(size_t) table->entries[(size_t) type].category]);
}

// The name label's background, away from the letters.
juce::Colour nameBackground (EffectBlockMetaComponent& strip)
{
    return pixelOf (strip, strip.getNameLabel().getBounds().getTopLeft() + juce::Point<int> (3, 3));
}
} // namespace

// The strip sits below block 0 at y 163, 75 high. The three columns are 51 wide with 2-pixel gaps,
// starting at x 3, 56 and 109. Toggles 1 and 2 are 9x9 boxes 39 pixels into columns 1 and 2.
// Toggle 0 covers the whole name label.
TEST_F (ChainFixture, TheStripIsLaidOutInThreeColumnsAboveTheName)
{
    auto& strip = meta (0);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 163, 163, 75));
    EXPECT_EQ (strip.getNameLabel().getBounds(), juce::Rectangle<int> (2, 36, 159, 37));
    EXPECT_EQ (strip.getColumnLabel (0).getBounds(), juce::Rectangle<int> (3, 3, 51, 28));
    EXPECT_EQ (strip.getColumnLabel (1).getBounds(), juce::Rectangle<int> (56, 3, 51, 28));
    EXPECT_EQ (strip.getColumnLabel (2).getBounds(), juce::Rectangle<int> (109, 3, 51, 28));
    EXPECT_EQ (strip.getToggle (1).getBounds(), juce::Rectangle<int> (95, 12, 9, 9));
    EXPECT_EQ (strip.getToggle (2).getBounds(), juce::Rectangle<int> (148, 12, 9, 9));
    EXPECT_EQ (strip.getToggle (0).getBounds(), strip.getNameLabel().getBounds());

    // Blocks are 163 pixels square and placed side by side, so slot n starts at x 163 * n.
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        EXPECT_EQ (block (slot).getBounds(), juce::Rectangle<int> (163 * slot, 0, 163, 163));
}

TEST_F (ChainFixture, ClickingTheNameBypassesTheSlotAndGreysItAndClickingAgainUndoes)
{
    // Effect type 9 of slot 2 shows as "LPF" after the refresh, which gives a coloured name
    // background to compare against.
    set (Torvelle::effectType, 2, 9.0f);
    controller.refresh();
    auto& strip = meta (2);
    ASSERT_EQ (strip.getNameLabel().getText(), "LPF");
    const auto lpfColour = categoryColourOf (9);
    EXPECT_EQ (nameBackground (strip), lpfColour);

    const auto nameCentre = strip.getNameLabel().getBounds().getCentre();
    // clickAt returns the component that took the click. Toggle 0 covers the name label, so it
    // receives the click rather than the label.
    EXPECT_EQ (clickAt (strip, nameCentre), &strip.getToggle (0));
    EXPECT_EQ (value (Torvelle::bypass, 2), 1.0f);
    controller.refresh();
    // Read after the refresh, the bypassed name shows the grey 0xffbdbdbd instead of the category
    // colour.
    EXPECT_EQ (nameBackground (strip), juce::Colour (0xffbdbdbd));
    // Bypass belongs to one slot: the other five stay at 0.
    for (int slot : { 0, 1, 3, 4, 5 })
        EXPECT_EQ (value (Torvelle::bypass, slot), 0.0f) << slot;

    // A second click at the same point clears bypass, and the next refresh brings the category
    // colour back.
    clickAt (strip, nameCentre);
    EXPECT_EQ (value (Torvelle::bypass, 2), 0.0f);
    controller.refresh();
    EXPECT_EQ (nameBackground (strip), lpfColour);
}

// Toggle 1 writes xSeqActive and toggle 2 writes ySeqActive. Turning Y on and then X off shows
// that each toggle flips only its own parameter and leaves bypass alone.
TEST_F (ChainFixture, TheSequencerTogglesSwitchTheirSequencers)
{
    auto& strip = meta (5);
    clickAt (strip, strip.getToggle (1).getBounds().getCentre());
    EXPECT_EQ (value (Torvelle::xSeqActive, 5), 1.0f);
    EXPECT_EQ (value (Torvelle::ySeqActive, 5), 0.0f);

    clickAt (strip, strip.getToggle (2).getBounds().getCentre());
    clickAt (strip, strip.getToggle (1).getBounds().getCentre());
    EXPECT_EQ (value (Torvelle::xSeqActive, 5), 0.0f);
    EXPECT_EQ (value (Torvelle::ySeqActive, 5), 1.0f);
    EXPECT_EQ (value (Torvelle::bypass, 5), 0.0f);
}

// The column to click and whether the X and Y sequencer controls should be visible afterwards.
struct ColumnCase
{
    int column;
    bool xControlsShown, yControlsShown;
};

class ColumnSelection : public ChainFixture, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P (ColumnSelection, ClickingAColumnShowsItsViewAtTheNextRefreshAndUnderlinesIt)
{
    const auto& c = GetParam();
    auto& strip = meta (1);
    auto& editor = block (1);
    set (Torvelle::effectType, 1, 18.0f);
    // The view mode starts on a different column (1 when column 0 is tested, otherwise 0), so the
    // click really changes it.
    loadViewMode (1, c.column == 0 ? 1 : 0);

    // The click lands 8 pixels inside the column label's corner and hits the select button. The
    // button writes the view mode to the processor before any refresh, while the editor and the
    // strip follow it at the refresh.
    auto* hit = clickAt (strip, strip.getColumnLabel (c.column).getBounds().getTopLeft() + juce::Point<int> (8, 8));
    EXPECT_EQ (hit, &strip.getSelectButton (c.column));
    EXPECT_EQ (processor.getViewModes().get (1), c.column);
    controller.refresh();

    EXPECT_EQ (editor.getViewMode(), c.column);
    EXPECT_EQ (strip.getSelectedColumn(), c.column);
    // sequencers[0] holds the X controls and [1] the Y controls. Column 1 shows only X, column 2
    // only Y, and column 0 shows neither.
    auto& x = editor.sequencers[0].controls;
    auto& y = editor.sequencers[1].controls;
    for (auto* control : std::initializer_list<juce::Component*> { &x.randomButton, &x.directionButton, &x.sliders[0], &x.valueLabels[1], &x.captionLabels[0] })
        EXPECT_EQ (control->isVisible(), c.xControlsShown);
    for (auto* control : std::initializer_list<juce::Component*> { &y.randomButton, &y.directionButton, &y.sliders[1], &y.valueLabels[0], &y.captionLabels[1] })
        EXPECT_EQ (control->isVisible(), c.yControlsShown);

    // The selected column's underline at the label's bottom centre, and its text, take the
    // category colour of effect type 18. The other columns stay grey.
    const auto colour = categoryColourOf (18);
    for (int column = 0; column < 3; ++column)
    {
        const auto label = strip.getColumnLabel (column).getBounds();
        EXPECT_EQ (pixelOf (strip, { label.getCentreX(), label.getBottom() }), column == c.column ? colour : juce::Colour (0xffbdbdbd)) << column;
        EXPECT_EQ (strip.getColumnLabel (column).findColour (juce::Label::textColourId), column == c.column ? colour : juce::Colour (0xffbdbdbd));
    }
}

// One case for each of the three columns.
INSTANTIATE_TEST_SUITE_P (Columns, ColumnSelection,
                          ::testing::Values (ColumnCase { 0, false, false }, ColumnCase { 1, true, false }, ColumnCase { 2, false, true }));

// Slot 0's Y divisions 8, steps 7 and direction 1 should read "1/8", "7" and "<--" in the Y
// controls, and the block's Y sequencer length should become 7.
TEST_F (ChainFixture, TheShownSequencerControlsDisplayTheirParameters)
{
    set (Torvelle::ySeqDivisions, 0, 8.0f);
    set (Torvelle::ySeqSteps, 0, 7.0f);
    set (Torvelle::ySeqDirection, 0, 1.0f);
    loadViewMode (0, EffectBlockComponent::ySequenceMode);

    const auto& controls = block (0).sequencers[1].controls;
    EXPECT_EQ (controls.valueLabels[0].getText(), "1/8");
    EXPECT_EQ (controls.valueLabels[1].getText(), "7");
    EXPECT_EQ (controls.directionButton.getButtonText(), "<--");
    EXPECT_EQ (controls.captionLabels[0].getText(), "RATE");
    EXPECT_EQ (controls.captionLabels[1].getText(), "LENGTH");
    EXPECT_EQ (block (0).sequencers[1].length, 7);

    // Clicking the direction button moves ySeqDirection from 1 to 2. The button text is read after
    // the refresh.
    clickAt (block (0), controls.directionButton.getBounds().getCentre());
    controller.refresh();
    EXPECT_EQ (value (Torvelle::ySeqDirection, 0), 2.0f);
    EXPECT_EQ (controls.directionButton.getButtonText(), "???");
}
