/*
 * Pins each field of the preferences-file options, so any change to the file's name, suffix,
 * folder, format, sharing or three-second save delay fails this test.
 */
#include "core/engine/SettingsFile.h"

#include <gtest/gtest.h>

namespace settingsFile = Torvelle::settingsFile;

TEST (SettingsFile, OptionsKeepTheFileBesideThePresets)
{
    const auto options = settingsFile::options();
    EXPECT_EQ (options.applicationName, "Torvelle");
    EXPECT_EQ (options.filenameSuffix, ".prefs");
    EXPECT_EQ (options.folderName, "Quorbit_Works");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);
}
