/*
 * Drives the transport bar as a user would, through clicks, typed text and drags on its play
 * button, return button and tempo control, and checks both the transport it edits and what the bar
 * shows. BarRig lays the bar out at the Standalone window's width and counts its onChange calls,
 * which the tests read to see which edits the bar reports: starting or stopping play and a new
 * tempo are, a return to zero is not. The readout test calls the timer callback by hand so the bar
 * reads the position left by the last advance.
 */
#include "standalone/TransportBar.h"
#include "support/MessageLoop.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using Torvelle::StandaloneTransport;
using Torvelle::TransportBar;

namespace
{
// A bar laid out at the Standalone window's width, counting the edits it reports.
struct BarRig
{
    BarRig()
    {
        bar.setSize (980, TransportBar::height);
        // Each reported edit bumps the count; a test compares it with how many of its actions
        // should have been passed on.
        bar.onChange = [this] { ++changes; };
    }

    // Clicks the tempo, types the text and presses Return, as the user does.
    void typeTempo (const juce::String& text)
    {
        bar.tempo.showTextBox();
        auto* editor = tempoBox().getCurrentTextEditor();
        // ASSERT_NE returns from this void helper when no editor opened, so the lines after it
        // never touch a null editor.
        ASSERT_NE (editor, nullptr);
        editor->setText (text);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Runs pending messages so any work the Return key posted has finished before the test
        // reads the transport or the text.
        TorvelleTest::dispatchPendingMessages();
    }

    // Finds the tempo's text box among its children and throws when there is none, rather than
    // returning a reference to nothing.
    juce::Label& tempoBox()
    {
        for (auto* child : bar.tempo.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;
        throw std::logic_error ("the tempo has no text box");
    }

    StandaloneTransport transport;
    TransportBar bar { transport };
    int changes = 0;
};
} // namespace

TEST (TransportBar, PlayButtonStartsAndStopsTheTransport)
{
    BarRig rig;
    EXPECT_EQ (rig.bar.playButton.getButtonText(), "PLAY");

    TorvelleTest::click (rig.bar.playButton);
    EXPECT_TRUE (rig.transport.isPlaying());
    EXPECT_EQ (rig.bar.playButton.getButtonText(), "STOP");
    EXPECT_TRUE (rig.bar.playButton.getToggleState());
    // One click gives one reported change; the second click below makes it two.
    EXPECT_EQ (rig.changes, 1);

    TorvelleTest::click (rig.bar.playButton);
    EXPECT_FALSE (rig.transport.isPlaying());
    EXPECT_EQ (rig.bar.playButton.getButtonText(), "PLAY");
    EXPECT_FALSE (rig.bar.playButton.getToggleState());
    EXPECT_EQ (rig.changes, 2);
}

TEST (TransportBar, ReturnButtonSendsTheNextBlockBackToZero)
{
    BarRig rig;
    rig.transport.setPlaying (true);
    rig.transport.advance (44100);

    TorvelleTest::click (rig.bar.returnButton);
    rig.transport.advance (512);
    EXPECT_EQ (rig.transport.getPosition()->getTimeInSamples().orFallback (-1), 0);
    EXPECT_TRUE (rig.transport.isPlaying());
    EXPECT_EQ (rig.changes, 0) << "a return to zero is not kept in the settings";
}

TEST (TransportBar, TypedTempoReachesTheTransport)
{
    struct Case
    {
        const char* typed;
        double expectedBpm;
        const char* expectedText;
    };
    // A number followed by text keeps the number ("87.5 bpm" gives 87.5), out-of-range numbers
    // clamp to 20 or 300, and text with no number leaves 120; the box then shows two decimals and
    // BPM.
    const Case cases[] = {
        { "140", 140.0, "140.00 BPM" },
        { "87.5 bpm", 87.5, "87.50 BPM" },
        { "500", 300.0, "300.00 BPM" },
        { "5", 20.0, "20.00 BPM" },
        { "fast", 120.0, "120.00 BPM" },
        { "", 120.0, "120.00 BPM" },
    };
    for (const auto& c : cases)
    {
        BarRig rig;
        rig.typeTempo (c.typed);
        EXPECT_EQ (rig.transport.getBpm(), c.expectedBpm) << "typed \"" << c.typed << "\"";
        EXPECT_EQ (rig.tempoBox().getText(), c.expectedText) << "typed \"" << c.typed << "\"";
        // Only a tempo that ends up different from the starting 120 is reported, so "fast" and the
        // empty text give no change.
        EXPECT_EQ (rig.changes, c.expectedBpm != 120.0 ? 1 : 0) << "typed \"" << c.typed << "\"";
    }
}

TEST (TransportBar, DraggedTempoMovesOnOneBpmPerPixel)
{
    struct Case
    {
        float from, to;
        double expectedBpm;
    };
    // One bpm per pixel from the starting 120: 60 to 100 is +40 giving 160, 20 to 5 is -15 giving
    // 105, and the last two pass 20 and 300 and are clamped there.
    const Case cases[] = { { 60.0f, 100.0f, 160.0 }, { 20.0f, 5.0f, 105.0 }, { 100.0f, -150.0f, 20.0 }, { 0.0f, 400.0f, 300.0 } };
    for (const auto& c : cases)
    {
        BarRig rig;
        const auto y = (float) rig.bar.tempo.getHeight() / 2.0f;
        TorvelleTest::drag (rig.bar.tempo, { c.from, y }, { c.to, y });
        EXPECT_EQ (rig.transport.getBpm(), c.expectedBpm) << "from " << c.from << " to " << c.to;
        // At least one change, since a drag may report several along the way.
        EXPECT_GE (rig.changes, 1);
    }
}

TEST (TransportBar, ShowsTheTransportItStartsWith)
{
    StandaloneTransport transport;
    transport.setBpm (97.5);
    transport.setPlaying (true);
    TransportBar bar (transport);

    EXPECT_EQ (bar.playButton.getButtonText(), "STOP");
    EXPECT_EQ (bar.tempo.getValue(), 97.5);
    // Bars and beats are shown counted from one, so the start reads bar 1 beat 1.
    EXPECT_EQ (bar.position.getText(), "BAR 1  BEAT 1");
}

TEST (TransportBar, ReadoutShowsBarAndBeatOfTheLastBlock)
{
    struct Case
    {
        juce::int64 samples;
        const char* expected;
    };
    // At 120 bpm and 44.1 kHz a beat is 22050 samples.
    const Case cases[] = {
        { 22049, "BAR 1  BEAT 1" },
        { 22050, "BAR 1  BEAT 2" },
        { 3 * 22050 + 1, "BAR 1  BEAT 4" },
        { 4 * 22050, "BAR 2  BEAT 1" },
        { 41 * 22050 + 100, "BAR 11  BEAT 2" },
    };
    for (const auto& c : cases)
    {
        StandaloneTransport transport;
        transport.setPlaying (true);
        TransportBar bar (transport);
        // Advances in blocks of at most 4096, e.g. 22050 samples are five blocks of 4096 and one
        // of 1570.
        for (auto left = c.samples; left > 0; left -= 4096)
            transport.advance ((int) juce::jmin<juce::int64> (left, 4096));

        bar.timerCallback();
        // 41 × 22050 + 100 lies in beat 41 counted from zero; 41 / 4 gives 10 full bars and 41 mod
        // 4 = 1, hence BAR 11 BEAT 2.
        EXPECT_EQ (bar.position.getText(), c.expected) << c.samples << " samples";
    }
}
