#include "ChainTestSupport.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

using namespace Torvelle;

using namespace TorvelleTest;

// The chain as the editor draws it, in pictures written by torvelle-render --snapshot: positions are
// those of the 980 × 600 editor, where the chain starts at y = 260 and the strips at y = 423.
namespace
{
struct ChainSnapshotTest : ::testing::Test
{
    juce::Image snapshot (juce::StringArray arguments)
    {
        const auto png = temp.file ("chain.png");
        arguments.insert (0, "--snapshot");
        arguments.insert (1, png.getFullPathName());
        const auto result = runRenderTool (arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return juce::ImageFileFormat::loadFrom (png);
    }

    static juce::Colour categoryColourOf (int type)
    {
        const juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
        return juce::Colour (table->categoryColours[(size_t) table->entries[(size_t) type].category]);
    }

    static juce::Point<int> nameBackground (int slot) { return { 163 * slot + 5, 423 + 39 }; }

    PresetFolder presets;
    TempFolder temp;
};
} // namespace

TEST_F (ChainSnapshotTest, ABypassedSlotShowsItsNameOnGreyAndTheHandleSitsAtXAndY)
{
    const auto picture = snapshot ({ "--set", "fx_type_ctl_2=9", "--set", "bypass_2=1", "--set", "fx_type_ctl_3=9",
                                     "--set", "x_ctl_1=1", "--set", "y_ctl_1=1", "--set", "fx_type_ctl_1=19" });
    ASSERT_TRUE (picture.isValid());

    EXPECT_EQ (picture.getPixelAt (nameBackground (2).x, nameBackground (2).y), juce::Colour (0xffbdbdbd));
    EXPECT_EQ (picture.getPixelAt (nameBackground (3).x, nameBackground (3).y), categoryColourOf (9));

    // X = 1 and Y = 1 put the handle in the top-right corner of the handle area (10 … 153).
    EXPECT_EQ (picture.getPixelAt (163 + 153, 260 + 10), categoryColourOf (19));
    EXPECT_LT (picture.getPixelAt (163 + 10, 260 + 153).getBrightness(), 0.05f) << "no handle at the origin, only a faint glow";
    EXPECT_EQ (picture.getPixelAt (10, 260 + 153), categoryColourOf (0)) << "slot 0 stays at X = 0, Y = 0";
}

TEST_F (ChainSnapshotTest, AStepEditorSavedWithTheStateShowsItsBars)
{
    // A host state in which slot 0 shows its X steps: LPF, 5 steps in use, sequencer on, all bars full.
    juce::File state = temp.file ("steps.state");
    {
        TorvelleAudioProcessor processor;
        for (const auto& [id, value] : { std::pair { "fx_type_ctl_0", 9.0f }, { "x_seq_steps_0", 5.0f }, { "x_seq_active_0", 1.0f } })
        {
            auto* parameter = processor.getParameterTree().getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
            processor.getSteps().setValue (0, 0, step, 1.0f);
        processor.getViewModes().set (0, 1);
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        ASSERT_TRUE (state.replaceWithData (block.getData(), block.getSize()));
    }

    const auto picture = snapshot ({ "--state-in", state.getFullPathName() });
    ASSERT_TRUE (picture.isValid());
    const auto bar = [&] (int step) { return picture.getPixelAt (10 + 9 * step + 3, 260 + 40); };
    const auto lpf = categoryColourOf (9);
    const auto grey = juce::Colour (0xffbdbdbd);

    EXPECT_EQ (bar (4), lpf);
    EXPECT_EQ (bar (1), lpf.withMultipliedBrightness (0.5f));
    EXPECT_EQ (bar (8), grey);
    EXPECT_EQ (bar (5), grey.withMultipliedBrightness (0.5f));
    EXPECT_NE (bar (0), lpf) << "step 0, the one playing, is highlighted";
    EXPECT_GT (bar (0).getBrightness(), lpf.getBrightness());

    // The strip underlines X SEQ.
    EXPECT_EQ (picture.getPixelAt (81, 423 + 31), lpf);
    EXPECT_EQ (picture.getPixelAt (28, 423 + 31), grey);
}
