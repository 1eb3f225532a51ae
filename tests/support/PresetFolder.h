#pragma once

#include "core/engine/PresetStore.h"

#include <gtest/gtest.h>

namespace TorvelleTest
{
// Empties the presets folder of the test run's private home before and after a test, so that every
// processor built elsewhere starts from its defaults.
struct PresetFolder
{
    PresetFolder() { clear(); }
    ~PresetFolder() { clear(); }

    static void clear()
    {
        const auto& folder = Torvelle::presetStore::presetsFolder();
        // Never the real user's presets: the test run's home lies in the temporary folder.
        if (! folder.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)))
            std::abort();
        folder.deleteRecursively();
        // No factory presets, even where the package has installed some.
        Torvelle::presetStore::createFolders (folder, {});
    }

    static juce::File write (const juce::String& relativePath, const juce::String& xml)
    {
        const auto file = Torvelle::presetStore::presetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (xml);
        return file;
    }

    // A preset document setting the given parameters (the others read as defaults) and the name.
    static juce::String document (const juce::String& name, std::initializer_list<std::pair<const char*, float>> parameters = {})
    {
        juce::String text = "<Torvelle_Saved_Data><Torvelle>";
        for (const auto& [id, value] : parameters)
            text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";
        return text + "</Torvelle><Metadata Preset_Name=\"" + name + "\"/></Torvelle_Saved_Data>";
    }
};
} // namespace TorvelleTest
