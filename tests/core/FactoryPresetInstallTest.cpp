/*
 * Checks that creating the user preset folders copies the system-wide presets only when the user
 * folder did not exist before. Each case writes a system folder, and optionally a user folder,
 * under a temporary root and then calls createFolders. It then compares both trees, as maps of
 * relative path to content, with what was expected.
 */
#include "core/engine/PresetStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Files = std::map<juce::String, juce::String>; // relative path -> content

// Creates each parent folder first, so nested paths such as MIDI/01 Program.tvlp can be written.
void writeFiles (const juce::File& folder, const Files& files)
{
    for (const auto& [path, content] : files)
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (content);
    }
}

// Searches recursively, so a wrongly copied nested file shows up as an extra entry and fails the
// comparison.
Files readFiles (const juce::File& folder)
{
    Files files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        files[file.getRelativePathFrom (folder)] = file.loadFileAsString();
    return files;
}

struct Case
{
    const char* name;
    bool userFolderExists;
    Files user;
    Files system;
    Files expected;
};
} // namespace

TEST (FactoryPresetInstall, TheSystemPresetsAreCopiedOnlyIntoANewPresetsFolder)
{
    // Only the top-level and MIDI .tvlp files may be copied. The text file and the file two levels
    // deep must stay behind.
    const Files factory { { "Dubbed1.tvlp", "factory dub" }, { "Long Plate.tvlp", "factory plate" },
                          { "MIDI/01 Program.tvlp", "factory program" }, { "notes.txt", "not a preset" },
                          { "MIDI/Deeper/Nested.tvlp", "not in a presets folder" } };
    const std::vector<Case> cases {
        { "first use", false, {}, factory,
          { { "Dubbed1.tvlp", "factory dub" }, { "Long Plate.tvlp", "factory plate" }, { "MIDI/01 Program.tvlp", "factory program" } } },
        { "first use without a system-wide installation", false, {}, {}, {} },
        { "later use: the user's files stay as they are and nothing comes back", true,
          { { "Dubbed1.tvlp", "my own dub" } }, factory, { { "Dubbed1.tvlp", "my own dub" } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TorvelleTest::TempFolder temp;
        const auto system = temp.file ("usr/share/torvelle/presets");
        const auto user = temp.file ("home/.config/Quorbit_Works/Presets/Torvelle");
        writeFiles (system, c.system);
        if (c.userFolderExists)
            user.createDirectory();
        writeFiles (user, c.user);

        Torvelle::presetStore::createFolders (user, system);

        // The MIDI subfolder must exist after every case, even when nothing was copied into it.
        EXPECT_TRUE (user.getChildFile ("MIDI").isDirectory());
        EXPECT_EQ (readFiles (user), c.expected);
        // Reading from the system folder must never change it.
        EXPECT_EQ (readFiles (system), c.system);
    }
}
