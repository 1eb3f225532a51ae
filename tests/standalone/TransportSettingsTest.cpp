/*
 * Checks that a transport's tempo and play state survive a trip through settings: store writes two
 * entries under the transport's own keys, and restore reads them into a transport, leaving its own
 * value for any entry that is missing or cannot be read. The round trip goes through a real file
 * in a temporary folder, saved in an inner scope and then read by a new PropertiesFile.
 */
#include "standalone/TransportSettings.h"
#include "support/TempFolder.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

using Torvelle::StandaloneTransport;
namespace transportSettings = Torvelle::transportSettings;

TEST (TransportSettings, TempoAndPlayStateComeBackFromTheSettingsFile)
{
    struct Case
    {
        double bpm;
        bool playing;
    };
    const Case cases[] = { { 120.0, false }, { 97.5, true }, { 20.0, true }, { 300.0, false }, { 133.33, true } };
    for (const auto& c : cases)
    {
        TorvelleTest::TempFolder folder;
        const auto file = folder.file ("Torvelle.settings");
        {
            StandaloneTransport before;
            before.setBpm (c.bpm);
            before.setPlaying (c.playing);
            juce::PropertiesFile settings (file, {});
            transportSettings::store (before, settings);
            // Saved inside the inner scope so the file is complete before the second
            // PropertiesFile reads it.
            ASSERT_TRUE (settings.save());
        }

        // A transport that differs in both, as a new run's would.
        StandaloneTransport after;
        // Picks a tempo and play state unlike the stored ones, so a restore that changed nothing
        // fails both checks.
        after.setBpm (c.bpm == 60.0 ? 61.0 : 60.0);
        after.setPlaying (! c.playing);
        transportSettings::restore (after, juce::PropertiesFile (file, {}));
        EXPECT_EQ (after.getBpm(), c.bpm);
        EXPECT_EQ (after.isPlaying(), c.playing) << c.bpm;
    }
}

TEST (TransportSettings, KeepsItsEntriesUnderItsOwnNames)
{
    StandaloneTransport transport;
    transport.setBpm (97.5);
    transport.setPlaying (true);
    juce::PropertySet settings;
    transportSettings::store (transport, settings);

    EXPECT_EQ (settings.getAllProperties().size(), 2);
    EXPECT_EQ (settings.getDoubleValue ("transport_bpm"), 97.5);
    // The play state is kept as the text "1" for playing.
    EXPECT_EQ (settings.getValue ("transport_playing"), "1");
}

// Entries written by hand or damaged: what names no tempo or play state leaves the transport's own.
TEST (TransportSettings, UnreadableEntriesLeaveTheTransportAsItIs)
{
    struct Case
    {
        const char* bpmText;
        const char* playingText;
        double expectedBpm;
        bool expectedPlaying;
    };
    // NaN, infinities, overflow and text with no leading number leave 133; finite numbers clamp as
    // setBpm does (-5 gives 20, 1000 gives 300); spaces around a number and text after it are
    // accepted. The play state takes "0" and "1", with spaces around allowed, and ignores "2",
    // "-1", "0.0", "true" and a lone space.
    const Case cases[] = {
        { nullptr, nullptr, 133.0, true },
        { "", "", 133.0, true },
        { "fast", "yes", 133.0, true },
        { "nan", "2", 133.0, true },
        { "inf", "-1", 133.0, true },
        { "1e999", "0.0", 133.0, true },
        { "123456789012345678901234567890", "true", 133.0, true },
        { "12..5", " ", 133.0, true },
        { "-5", "0", 20.0, false },
        { "1000", " 0 ", 300.0, false },
        { " 97.5 ", "1", 97.5, true },
        { "140 bpm", "0", 140.0, false },
    };
    for (const auto& c : cases)
    {
        juce::PropertySet settings;
        if (c.bpmText != nullptr)
            settings.setValue (transportSettings::bpmKey, juce::String (c.bpmText));
        if (c.playingText != nullptr)
            settings.setValue (transportSettings::playingKey, juce::String (c.playingText));

        StandaloneTransport transport;
        transport.setBpm (133.0);
        transport.setPlaying (true);
        transportSettings::restore (transport, settings);
        const auto context = juce::String ("bpm \"") + (c.bpmText != nullptr ? c.bpmText : "(none)") + "\", playing \""
                           + (c.playingText != nullptr ? c.playingText : "(none)") + "\"";
        EXPECT_EQ (transport.getBpm(), c.expectedBpm) << context;
        EXPECT_EQ (transport.isPlaying(), c.expectedPlaying) << context;
    }
}
