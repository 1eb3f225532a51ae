/*
 * Tests the render tool's --snapshot mode, which writes a PNG of the editor, by running the tool
 * as a separate process and comparing its picture pixel by pixel with an editor built and
 * refreshed in the test itself. Every test starts and ends with no settings file, so the only
 * stored editor size is one written by storeSize. The preset folder and temp folder members give
 * each run its own presets and output location. snapshot puts --snapshot and the output path
 * before the caller's options, expects exit code 0 and loads the PNG, and samePixels compares the
 * results. Further tests cover how the picture's size is chosen and which option combinations are
 * refused with which message.
 */
#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/PresetFolder.h"
#include "support/RenderToolRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using TorvelleTest::runRenderTool;

namespace
{
// Runs of the render tool's --snapshot in a private home with no presets and no stored size.
class SnapshotToolTest : public ::testing::Test
{
protected:
    // Deleting the settings file on both sides keeps a size stored by one test from reaching
    // another test or a later run.
    void SetUp() override { Torvelle::settingsFile::location().deleteFile(); }
    void TearDown() override { Torvelle::settingsFile::location().deleteFile(); }

    // Writes the size under the keys the editor size is read from. A failing ASSERT_TRUE here ends
    // only this helper, not the calling test.
    static void storeSize (int width, int height)
    {
        juce::PropertiesFile file (Torvelle::settingsFile::location(), Torvelle::settingsFile::options());
        file.setValue ("editor_width", width);
        file.setValue ("editor_height", height);
        ASSERT_TRUE (file.save());
    }

    juce::Image snapshot (juce::StringArray arguments)
    {
        const auto png = temp.file ("editor.png");
        // Deleted first so a picture left from an earlier run cannot be loaded when the tool
        // writes none; loadFrom then gives an invalid image.
        png.deleteFile();
        arguments.insert (0, "--snapshot");
        // Inserted at 0 and 1, so the tool sees --snapshot <path> followed by the caller's
        // options.
        arguments.insert (1, png.getFullPathName());
        const auto result = runRenderTool (arguments);
        // EXPECT rather than ASSERT, so the image is still returned; the tool's output is printed
        // on failure.
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return juce::ImageFileFormat::loadFrom (png);
    }

    TorvelleTest::PresetFolder presets;
    TorvelleTest::TempFolder temp;
};

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different size differ. Otherwise every pixel's ARGB value must match, so one
    // differing pixel makes the result false.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;
    return true;
}
} // namespace

TEST_F (SnapshotToolTest, DrawsTheEditorOfTheStateItWasGivenAfterOneRefresh)
{
    const auto picture = snapshot ({ "--set", "fx_type_ctl_0=9", "--set", "x_ctl_0=0.25", "--set", "Dry_Wet=40" });
    ASSERT_TRUE (picture.isValid());
    // With no stored size and no --size option, the picture has the 980 x 600 design size.
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 980, 600));

    // The same editor drawn here, of a processor with the same settings, refreshed once.
    TorvelleAudioProcessor processor;
    // The same ids and values as the --set options, in parameter units, converted to 0..1 as the
    // tool would need to.
    for (const auto& [id, value] : { std::pair { "fx_type_ctl_0", 9.0f }, { "x_ctl_0", 0.25f }, { "Dry_Wet", 40.0f } })
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    TorvelleAudioProcessorEditor editor (processor);
    // One timerCallback stands for the single refresh the test name describes.
    editor.getMainComponent().timerCallback();
    EXPECT_TRUE (samePixels (picture, editor.createComponentSnapshot (editor.getLocalBounds())));
}

// --press holds the left button down where a user would press: on the OUT knob, the picture shows
// its value bubble, as the editor drawn here does with the knob held.
TEST_F (SnapshotToolTest, DrawsTheEditorWithTheButtonHeldWhereItWasPressed)
{
    const auto plain = snapshot ({ "--set", "Output_Amp=-6" });
    const auto held = snapshot ({ "--set", "Output_Amp=-6", "--press", "846,543" });
    ASSERT_TRUE (held.isValid());
    EXPECT_FALSE (samePixels (held, plain));

    TorvelleAudioProcessor processor;
    auto* output = processor.getParameterTree().getParameter ("Output_Amp");
    output->setValueNotifyingHost (output->convertTo0to1 (-6.0f));
    TorvelleAudioProcessorEditor editor (processor);
    auto& main = editor.getMainComponent();
    main.timerCallback();
    auto& knob = main.getFooter().outKnob.slider;
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // A left-button press at the knob's centre with a click count of 1, built by hand and sent
    // straight to the slider rather than through a window.
    knob.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
                      0.0f, 0.0f, &knob, &knob, now, centre, now, 1, false });
    // Refreshed after the press so the picture includes the popup.
    main.timerCallback();
    // A popup display means the value bubble is on show, which the tool's picture must match.
    ASSERT_NE (knob.getCurrentPopupDisplay(), nullptr);
    EXPECT_TRUE (samePixels (held, editor.createComponentSnapshot (editor.getLocalBounds())));

    // The point is in the design area at any window size.
    const auto large = snapshot ({ "--set", "Output_Amp=-6", "--press", "846,543", "--size", "1960x1200" });
    EXPECT_EQ (large.getWidth(), 1960);
    // At twice the design width, design point (846, 500) lands at (1692, 1000). It lies above the
    // pressed point 846,543, where the bubble is drawn, so it must differ from the unpressed
    // picture.
    EXPECT_NE (large.getPixelAt (2 * 846, 2 * 500), snapshot ({ "--set", "Output_Amp=-6", "--size", "1960x1200" }).getPixelAt (2 * 846, 2 * 500))
        << "the bubble above the knob";
}

TEST_F (SnapshotToolTest, TakesTheStoredSizeOrTheSizeAskedForWithoutStoringIt)
{
    storeSize (1470, 900);
    // The file's text is kept to check that no run below rewrites it.
    const auto storedText = Torvelle::settingsFile::location().loadFileAsString();

    struct Case
    {
        const char* size;
        int width, height;
    };
    // Without --size, the stored size; with it, the largest size within it that keeps the
    // proportion, never narrower than the minimum width.
    const Case cases[] = {
        { nullptr, 1470, 900 },
        { "490x300", 490, 300 },
        { "1960X1200", 1960, 1200 },
        { "1000x1000", 1000, 612 },
        { "1000x300", 490, 300 },
        { "100x100", 245, 150 },
    };
    for (const auto& c : cases)
    {
        // Labels the failure with the --size text, or with "stored size" when there is none.
        SCOPED_TRACE (c.size != nullptr ? c.size : "stored size");
        const auto picture = snapshot (c.size != nullptr ? juce::StringArray { "--size", c.size } : juce::StringArray {});
        EXPECT_EQ (picture.getWidth(), c.width);
        EXPECT_EQ (picture.getHeight(), c.height);
        // Even with --size given, the settings file is byte for byte unchanged.
        EXPECT_EQ (Torvelle::settingsFile::location().loadFileAsString(), storedText);
    }
}

TEST_F (SnapshotToolTest, RefusesWhatItCannotDoWithAClearMessage)
{
    const auto png = temp.file ("editor.png").getFullPathName();
    // Each entry gives the arguments, the expected exit code and a fragment of the message. Misuse
    // of options exits with 2 and a missing output folder with 1. 980,10 is refused because x runs
    // from 0 to 979 in a 980-wide area, and 0x600 and -1,10 are refused for holding zero or
    // negative values.
    TorvelleTest::expectRefused ({
        { { "--size", "980x600", "in.wav", "out.wav" }, 2, "--size only goes with --snapshot" },
        { { "--snapshot", png, "in.wav", "out.wav" }, 2, "--snapshot takes no input or output audio file" },
        { { "--snapshot", png, "--midi", "song.mid" }, 2, "does not go with --plugin, --midi or --state-out" },
        { { "--snapshot", png, "--size", "980" }, 2, "--size needs WxH" },
        { { "--snapshot", png, "--size", "0x600" }, 2, "--size needs WxH" },
        { { "--snapshot", png, "--size", "-980x600" }, 2, "--size needs WxH" },
        { { "--snapshot", temp.file ("missing/editor.png").getFullPathName() }, 1, "its folder does not exist" },
        { { "--snapshot", png, "--set", "no_such_parameter=1" }, 2, "no_such_parameter" },
        { { "--press", "10,10", "in.wav", "out.wav" }, 2, "--press only goes with --snapshot" },
        { { "--snapshot", png, "--press", "10" }, 2, "--press needs X,Y" },
        { { "--snapshot", png, "--press", "-1,10" }, 2, "--press needs X,Y" },
        { { "--snapshot", png, "--press", "980,10" }, 2, "--press 980,10 lies outside the editor's 980 x 600 design area" },
    }, temp.file ("editor.png"));
}
