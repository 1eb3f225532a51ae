#include "editor/KeyboardFixture.h"
#include "ui/PixelTools.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
const juce::Colour ringColour { 0xffbdbdbd };

// The editor drawn after the focus has moved. The framework puts up the ring in a message of its
// own, so the messages are delivered first. The process-wide typeface cache keeps the editor's
// font for the names it drew; it is emptied afterwards, for later tests.
struct FocusRingPicture : KeyboardFixture
{
    ~FocusRingPicture() override { juce::Typeface::clearTypefaceCache(); }

    juce::Colour pixel (juce::Component& control, juce::Point<int> position)
    {
        if (picture.isNull())
        {
            dispatchPendingMessages();
            picture = pixel_tools::snapshot (main);
        }
        const auto at = main.getLocalPoint (&control, position);
        return picture.getPixelAt (at.x, at.y);
    }

    juce::Image picture;
};

// The left edge of a control at half its height, and the pixels the ring covers there.
bool ringOnLeftEdge (FocusRingPicture& f, juce::Component& control, int offset)
{
    const auto middle = control.getHeight() / 2;
    return f.pixel (control, { offset, middle }) == ringColour && f.pixel (control, { offset + 1, middle }) == ringColour;
}
} // namespace

TEST_F (FocusRingPicture, TabRingsTheTileItReachesAndNoOther)
{
    auto& picker = main.getPicker();
    auto& lpf = picker.getMiniature (1, 0);
    tabTo (lpf);

    EXPECT_TRUE (ringOnLeftEdge (*this, lpf, 0));
    EXPECT_NE (pixel (lpf, { 2, lpf.getHeight() / 2 }), ringColour) << "the ring is two pixels wide";
    for (int row = 0; row < picker.getNumRows(); ++row)
        for (int column = 0; column < picker.getRowLength (row); ++column)
            if (auto& tile = picker.getMiniature (row, column); &tile != &lpf)
                EXPECT_NE (pixel (tile, { 0, tile.getHeight() / 2 }), ringColour) << tile.getName();
}

// A control too small to hold the ring gets it around itself, a pixel apart.
TEST_F (FocusRingPicture, ASmallSwitchIsRingedFromOutside)
{
    auto& xSwitch = strip (2).getToggle (EffectBlockMetaComponent::xSequenceColumn);
    ASSERT_LT (xSwitch.getWidth(), 16);
    tabTo (xSwitch);

    EXPECT_TRUE (ringOnLeftEdge (*this, xSwitch, -3));
    EXPECT_NE (pixel (xSwitch, { -1, xSwitch.getHeight() / 2 }), ringColour);
    EXPECT_FALSE (ringOnLeftEdge (*this, strip (2).getToggle (EffectBlockMetaComponent::ySequenceColumn), -3));
    EXPECT_FALSE (ringOnLeftEdge (*this, strip (3).getToggle (EffectBlockMetaComponent::xSequenceColumn), -3));
}

// Focus that a click brings shows no ring: a mouse user sees the editor as before.
TEST_F (FocusRingPicture, AClickedControlShowsNoRing)
{
    auto& tile = main.getPicker().getMiniature (3, 2);
    tabTo (tile);
    window.click (pad (4));
    ASSERT_TRUE (pad (4).hasKeyboardFocus (false));

    EXPECT_FALSE (ringOnLeftEdge (*this, pad (4), 0));
    EXPECT_FALSE (ringOnLeftEdge (*this, tile, 0));
}

// The step editor frames the step the keys change, and the frame follows Left and Right.
TEST_F (FocusRingPicture, TheStepEditorFramesTheSelectedStep)
{
    show (1, EffectBlockComponent::xSequenceMode);
    auto& editor = steps (1);
    tabTo (editor);
    EXPECT_TRUE (ringOnLeftEdge (*this, editor, 0));

    const auto leftOfStep = [&editor] (int step) { return editor.getStepBounds (step).getPosition().translated (-1, 20); };
    EXPECT_EQ (pixel (editor, leftOfStep (0)), ringColour);
    EXPECT_NE (pixel (editor, leftOfStep (1)), ringColour);

    press (arrow (juce::KeyPress::rightKey));
    picture = {};
    EXPECT_NE (pixel (editor, leftOfStep (0)), ringColour);
    EXPECT_EQ (pixel (editor, leftOfStep (1)), ringColour);
}

// When the block shows its steps while the pad has the keyboard, as an undo or a loaded state makes
// it, the step editor takes the keyboard as the pad had it: ringed when Tab brought it, and framing
// the selected step once a key was used.
TEST_F (FocusRingPicture, TheRingAndTheFrameStayWhenTheBlockShowsItsSteps)
{
    struct Case
    {
        const char* name;
        bool byTab;
        bool ring, frame;
    };
    for (const auto& c : { Case { "tabbed to", true, true, true }, Case { "clicked, then a key", false, false, true } })
    {
        SCOPED_TRACE (c.name);
        show (1, EffectBlockComponent::padMode);
        focus (main);
        if (c.byTab)
            tabTo (pad (1));
        else
            window.click (pad (1));
        press (arrow (juce::KeyPress::rightKey));

        processor.getViewModes().replaceAll ({ 0, 1, 0, 0, 0, 0 });
        main.timerCallback();
        picture = {};

        auto& editor = steps (1);
        ASSERT_TRUE (editor.hasKeyboardFocus (false));
        EXPECT_EQ (ringOnLeftEdge (*this, editor, 0), c.ring);
        const auto leftOfFirstStep = editor.getStepBounds (0).getPosition().translated (-1, 20);
        EXPECT_EQ (pixel (editor, leftOfFirstStep) == ringColour, c.frame);
    }
}
