/*
 * Tests that each processor instance opens the user's settings file at settingsFile::location(),
 * writes nothing when no value changed, and writes the changed values when it is destroyed, so the
 * next instance reads them. Nested scopes fix the order: each instance is destroyed before the
 * file is checked or the next instance is constructed.
 */
#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <gtest/gtest.h>

using namespace Torvelle;

// Each instance opens the user's settings file, and saves what changed in it when it goes.
TEST (ProcessorSettings, ChangesAreSavedWhenTheInstanceGoesAndReadByTheNext)
{
    const auto file = Torvelle::settingsFile::location();
    // Starting with no file, so the later existence check can only be caused by these instances.
    file.deleteFile();
    {
        TorvelleAudioProcessor untouched;
        ASSERT_NE (untouched.getSettings(), nullptr);
        EXPECT_EQ (untouched.getSettings()->getFile(), file);
        EXPECT_EQ (untouched.getSettings()->getIntValue ("editor_width", 980), 980);
    }
    // An instance that changed nothing must not create the file.
    EXPECT_FALSE (file.exists());

    {
        TorvelleAudioProcessor processor;
        processor.getSettings()->setValue ("editor_width", 1234);
        processor.getSettings()->setValue ("editor_height", 700);
    }
    // The file is written in the PropertiesFile XML format, with a PROPERTIES root and each value
    // in a "val" attribute.
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    const auto* width = xml->getChildByAttribute ("name", "editor_width");
    ASSERT_NE (width, nullptr);
    EXPECT_EQ (width->getStringAttribute ("val"), "1234");

    {
        TorvelleAudioProcessor next;
        EXPECT_EQ (next.getSettings()->getIntValue ("editor_width", 980), 1234);
        EXPECT_EQ (next.getSettings()->getIntValue ("editor_height", 600), 700);
    }
    // Removes the file so other tests start without these values.
    file.deleteFile();
}
