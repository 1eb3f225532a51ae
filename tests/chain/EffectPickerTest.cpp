/*
 * Tests the effect picker: its six-by-four grid of type tiles, the colours it draws, and that a
 * left click changes nothing while a right click shows a description bubble beside the tile. Tiles
 * follow the type table's order, one category per row, so each tile takes its row's category
 * colour.
 */
#include "ChainTestSupport.h"
#include "editor/EffectPickerView.h"
#include "editor/MainComponent.h"
#include "support/StateSnapshot.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
struct PickerFixture : ::testing::Test
{
    // At this size the tiles land on the positions the grid test expects.
    PickerFixture() { picker.setBounds (0, 0, 980, 196); }

    // EditorLook is declared before the picker, so it is built first and destroyed last.
    EditorLook editorLook;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
    EffectPickerView picker;
};
} // namespace

TEST_F (PickerFixture, TheGridHasSixRowsOfFourInTypeTableOrder)
{
    ASSERT_EQ (picker.getNumRows(), 6);
    const char* expectedNames[6][4] = { { "THRU", "PAN AMP", "PEAK EQ", "NOTCH EQ" },
                                         { "LPF", "HPF", "BPF", "SCREAMO" },
                                         { "PING-PONG", "METALIZER", "BOT DELAY", "VERB" },
                                         { "CHORE", "PHASED", "RING", "VOWEL" },
                                         { "SATURATE", "FOLD", "RING TRASHER", "LOFI" },
                                         { "PITCHA", "DRILLA", "TRANSIENT", "SPECTRE" } };

    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            auto& tile = picker.getMiniature (row, column);
            EXPECT_EQ (tile.getName(), expectedNames[row][column]);
            EXPECT_EQ (table->entries[(size_t) tile.getTypeIndex()].name, tile.getName());
            EXPECT_EQ (tile.getColour(), juce::Colour (table->categoryColours[(size_t) row]));
            // A tile's x is 22 + 235·column and its y is 16 + 28·row. VERB at row 2, column 3 sits
            // at (727, 72), 231 by 24.
            EXPECT_EQ (tile.getBounds(), juce::Rectangle<int> (22 + 235 * column, 16 + 28 * row, 231, 24));
        }
    }
}

TEST_F (PickerFixture, TheBandAndTilesAreDrawnInTheirColours)
{
    const auto image = picker.createComponentSnapshot (picker.getLocalBounds());
    // The band's top and bottom rows are drawn in one colour, and the left margin at x = 10 in
    // another.
    EXPECT_EQ (image.getPixelAt (500, 0), juce::Colour (0xff303030));
    EXPECT_EQ (image.getPixelAt (500, 195), juce::Colour (0xff303030));
    EXPECT_EQ (image.getPixelAt (10, 100), juce::Colour (0xff272727));

    // The outline of the VERB tile in its category colour.
    const auto& verb = picker.getMiniature (2, 3);
    // The tile's top edge 40 pixels in, with alpha ignored, since the outline may be drawn partly
    // transparent.
    const auto outline = image.getPixelAt (verb.getX() + 40, verb.getY());
    EXPECT_EQ (outline.withAlpha (1.0f), verb.getColour());
}

// The picker as the editor holds it, next to the chain and its controller, so that anything a
// click set off could reach the processor.
TEST (EffectPickerInTheEditor, ALeftClickOnATileDoesNothing)
{
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    MainComponent main (processor);
    main.setBounds (0, 0, 980, 600);
    auto& picker = main.getPicker();
    const auto before = StateSnapshot::of (processor);

    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column)
            Gesture { picker.getMiniature (row, column) }.click ({ 20.0f, 10.0f });
    // Runs the editor's timer step once by hand, so any work a click left pending reaches the
    // processor before the comparison.
    main.timerCallback();

    EXPECT_TRUE (StateSnapshot::of (processor) == before);
    EXPECT_TRUE (picker.getBubble().getBounds().isEmpty()) << "no description on a left click";
}

TEST_F (PickerFixture, ARightClickShowsTheDescriptionNextToTheTile)
{
    auto& verb = picker.getMiniature (2, 3);
    ASSERT_EQ (verb.getName(), "VERB");

    Gesture { verb, rightButton }.press ({ 20.0f, 10.0f });

    auto& bubble = picker.getBubble();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_FALSE (bubble.getBounds().isEmpty());
    // Beside the tile means within 16 pixels of its bounds.
    EXPECT_TRUE (bubble.getBounds().expanded (16).intersects (verb.getBounds())) << bubble.getBounds().toString();

    // A right-click on another tile moves the bubble there.
    auto& thru = picker.getMiniature (0, 0);
    Gesture { thru, rightButton }.press ({ 20.0f, 10.0f });
    EXPECT_TRUE (bubble.getBounds().expanded (16).intersects (thru.getBounds())) << bubble.getBounds().toString();
    EXPECT_FALSE (bubble.getBounds().intersects (verb.getBounds()));
}
