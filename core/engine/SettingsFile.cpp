/*
 * Describes the per-user settings file and opens it as a juce::PropertiesFile, at a location
 * chosen per platform.
 */
#include "SettingsFile.h"

#include "ApplicationDataFolder.h"
#include "PluginIdentity.h"

namespace Torvelle::settingsFile
{
juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options result;
    result.applicationName = identity::productName;
    result.filenameSuffix = ".prefs";
    result.folderName = identity::companyName;
    result.osxLibrarySubFolder = "Application Support";
    result.commonToAllUsers = false;
    result.ignoreCaseOfKeyNames = false;
    result.doNotSave = false;
    result.millisecondsBeforeSaving = 3000;
    result.storageFormat = juce::PropertiesFile::storeAsXML;
    result.processLock = nullptr;
    return result;
}

juce::File location()
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework would put it in the home folder itself; it belongs with the presets.
    return companyDataFolder().getChildFile (identity::productName).withFileExtension (options().filenameSuffix);
   #else
    // The framework's default place, built from applicationName, folderName, the suffix and, on
    // macOS, the library subfolder.
    return options().getDefaultFile();
   #endif
}

std::unique_ptr<juce::PropertiesFile> open()
{
    // Options and location are built fresh on every call; the caller owns the returned file and
    // its pending saves.
    return std::make_unique<juce::PropertiesFile> (location(), options());
}
} // namespace Torvelle::settingsFile
