#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Presets are state documents in files, one per preset, in a per-user folder shared by every
// instance; the file's name without extension is the preset's name.
namespace Torvelle::presetStore
{
inline constexpr const char* fileExtension = "tvlp";
inline constexpr const char* userDefaultName = "User_Default";
inline constexpr const char* startupPresetName = "Dubbed1";
inline constexpr const char* midiFolderName = "MIDI";

// <application data>/Quorbit_Works/Presets/Torvelle, found on first use and then fixed for the process.
const juce::File& presetsFolder();

// The subfolder whose presets MIDI program changes select.
juce::File midiFolder();

// Where a system-wide installation keeps the factory presets: /usr/share/torvelle/presets.
juce::File systemPresetsFolder();

// Creates the presets folder (with its parents) and its MIDI subfolder where missing. When the
// presets folder itself is new, the user's first use, the presets of systemFolder and of its MIDI
// subfolder are copied in; a file already there is never replaced.
void createFolders (const juce::File& folder = presetsFolder(), const juce::File& systemFolder = systemPresetsFolder());

// <folder>/<name>.tvlp
juce::File presetFile (const juce::File& folder, const juce::String& name);

// Names (without extension) of the preset files directly in the folder, in natural order.
juce::StringArray scanNames (const juce::File& folder);

// File names (with extension) of the preset files directly in the folder, in natural order.
juce::StringArray scanFileNames (const juce::File& folder);

// Whether a load may be attempted: the path is not empty and exists as a file (not a folder).
bool isLoadable (const juce::File& file);

// The file's XML document when the file is loadable and parses; otherwise nothing.
std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file);

// The name made safe to use as a file name in the presets folder on any platform: separators and
// characters that file systems refuse become '_', leading dots and trailing dots or blanks go, device
// names of Windows get a '_' appended and overlong names are shortened. Empty when nothing usable is left.
juce::String legalPresetName (const juce::String& name);

// Writes the document with an XML declaration naming UTF-8. An existing file is replaced only by
// a completely written new one. A failure says why.
juce::Result writeDocument (const juce::XmlElement& xml, const juce::File& file);
} // namespace Torvelle::presetStore
