#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"

#include "core/engine/SettingsFile.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using TorvelleTest::PresetFolder;

namespace
{
bool isBlackRow (const juce::Image& image, int y)
{
    for (int x = 0; x < image.getWidth(); x += 5)
        if (image.getPixelAt (x, y).getARGB() != 0xff000000)
            return false;
    return true;
}
} // namespace

TEST (MainComponent, PlacesTheFourViewsWithTwoPixelGapsAtTheDesignSize)
{
    TorvelleAudioProcessor processor;
    MainComponent main (processor);
    main.setBounds (0, 0, 980, 600);

    EXPECT_EQ (main.getHeader().getBounds(), juce::Rectangle<int> (0, 0, 980, 60));
    EXPECT_EQ (main.getPicker().getBounds(), juce::Rectangle<int> (0, 62, 980, 196));
    EXPECT_EQ (main.getChainView().getBounds(), juce::Rectangle<int> (0, 260, 980, 238));
    EXPECT_EQ (main.getFooter().getBounds(), juce::Rectangle<int> (0, 500, 980, 100));

    // Children in the order picker, chain, header, footer, all visible.
    const std::vector<juce::Component*> expected { &main.getPicker(), &main.getChainView(), &main.getHeader(), &main.getFooter() };
    ASSERT_GE (main.getNumChildComponents(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (main.getChildComponent (i), expected[(size_t) i]);
        EXPECT_TRUE (expected[(size_t) i]->isVisible());
    }

    // The gaps show the black background; the views cover everything else.
    const auto picture = main.createComponentSnapshot (main.getLocalBounds());
    for (int y = 0; y < 600; ++y)
    {
        const bool gap = y == 60 || y == 61 || y == 258 || y == 259 || y == 498 || y == 499;
        if (gap)
            EXPECT_TRUE (isBlackRow (picture, y)) << "row " << y;
        else if (y < 260 || y >= 500)
            EXPECT_FALSE (isBlackRow (picture, y)) << "row " << y;
    }
}

// Without a stored size the editor opens at the design size, drawn unscaled, and a new size is
// kept in the settings under editor_width and editor_height.
TEST (MainComponent, DefaultsToTheDesignSizeAndTheSettingsKeys)
{
    const auto settingsFile = Torvelle::settingsFile::location();
    settingsFile.deleteFile();
    {
        TorvelleAudioProcessor processor;
        ASSERT_NE (processor.getSettings(), nullptr);
        TorvelleAudioProcessorEditor editor (processor);
        auto& main = editor.getMainComponent();
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 980, 600));
        EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 980, 600));
        EXPECT_TRUE (main.getTransform().isIdentity());
        EXPECT_EQ (main.getWidthKey().toString(), "editor_width");
        EXPECT_EQ (main.getHeightKey().toString(), "editor_height");
        EXPECT_TRUE (main.isTimerRunning());
        EXPECT_EQ (main.getTimerInterval(), 50);

        editor.setSize (1470, 900);
        EXPECT_EQ (processor.getSettings()->getIntValue ("editor_width"), 1470);
        EXPECT_EQ (processor.getSettings()->getIntValue ("editor_height"), 900);
    }
    settingsFile.deleteFile();
}

TEST (MainComponent, ShowsAProgramChangeAppliedByTheAudioThreadAtTheNextTick)
{
    PresetFolder folders;
    PresetFolder::write ("MIDI/1 Jump.tvlp", PresetFolder::document ("Jump", { { "Output_Amp", -12.0f } }));
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    processor.loadMidiPresets();
    TorvelleTest::resetState (processor);
    processor.getViewModes().replaceAll ({ 2, 2, 2, 2, 2, 2 });
    processor.getViewModes().takeReplaced(); // as if the editor had shown them

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& main = dynamic_cast<TorvelleAudioProcessorEditor&> (*editor).getMainComponent();

    // A tick with nothing pending changes nothing.
    main.timerCallback();
    EXPECT_EQ (main.getHeader().presetName.getText(), "INIT");
    EXPECT_EQ (main.getChainView().getBlock (0).getViewMode(), 2);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 0), 0);
    host.process (TorvelleTest::noise (512), 0, midi);
    auto* outputAmp = processor.getParameterTree().getParameter ("Output_Amp");
    EXPECT_FLOAT_EQ (outputAmp->convertFrom0to1 (outputAmp->getValue()), -12.0f) << "the block itself applied the preset";

    main.timerCallback();
    EXPECT_EQ (main.getHeader().presetName.getText(), "Jump");
    EXPECT_EQ (processor.getViewModes().getAll(), (std::array<int, 6> {}));
    // The same tick's chain refresh takes the replaced view modes: all six blocks show their pads.
    EXPECT_FALSE (processor.getViewModes().takeReplaced());
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ (main.getChainView().getBlock (slot).getViewMode(), 0) << slot;
}

TEST (MainComponent, SharesOneLookThatDrawsTheWholeDesktopWhileAnEditorIsOpen)
{
    auto& desktop = juce::Desktop::getInstance();
    TorvelleAudioProcessor processor;
    {
        auto first = std::make_unique<MainComponent> (processor);
        auto* look = dynamic_cast<Torvelle::QWLook*> (&first->getLookAndFeel());
        ASSERT_NE (look, nullptr);
        EXPECT_EQ (&desktop.getDefaultLookAndFeel(), look);
        // A popup window of the editor, with no parent, draws with the look too.
        juce::Component popup;
        EXPECT_EQ (&popup.getLookAndFeel(), look);

        // A second editor (another instance of the plug-in) shares it, and it outlives the first.
        MainComponent second (processor);
        EXPECT_EQ (&second.getLookAndFeel(), look);
        first.reset();
        EXPECT_EQ (&desktop.getDefaultLookAndFeel(), look);
        EXPECT_EQ (&second.getLookAndFeel(), look);
    }
    // With the last editor gone, the desktop is back to the framework's own look.
    EXPECT_EQ (dynamic_cast<Torvelle::QWLook*> (&desktop.getDefaultLookAndFeel()), nullptr);
}

namespace
{
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

TEST (MainComponent, FeedsTheScopeOnlyWhileShownAndOpensItEmpty)
{
    TorvelleTest::ProcessorHarness harness (48000.0, 512);
    const auto loud = TorvelleTest::noise (16384, 0.9f);

    // Played with no editor open: nothing waits for the next editor.
    harness.process (loud);
    {
        MainComponent main (harness.processor);
        auto& scope = main.getFooter().getScope();
        scope.setBounds (0, 0, 256, 40);
        const auto empty = scope.createComponentSnapshot (scope.getLocalBounds());
        EXPECT_FALSE (scope.takeNewSamples());

        harness.process (loud);
        EXPECT_TRUE (scope.takeNewSamples());
        EXPECT_GT (differingPixels (scope.createComponentSnapshot (scope.getLocalBounds()), empty), 1000) << "the scope shows nothing with an editor open";
    }

    // What played under the last editor is gone when the next one opens.
    harness.process (loud);
    MainComponent main (harness.processor);
    EXPECT_FALSE (main.getFooter().getScope().takeNewSamples());
}
