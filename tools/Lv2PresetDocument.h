#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Torvelle::lv2Preset
{
// A preset of the plug-in: the folder it comes from ("" or a subfolder such as "MIDI", which
// becomes its bank), its name (the label hosts show) and the processor state, as
// getStateInformation gives it.
struct Description
{
    juce::String folder;
    juce::String name;
    juce::MemoryBlock state;
};

// <plug-in URI>/presets/[<folder>/]<name>, every byte outside the URI's unreserved characters
// percent-encoded, so that any name gives a valid URI of its own that stays the same across builds.
juce::String presetUri (const juce::String& pluginUri, const juce::String& folder, const juce::String& name);

// <plug-in URI>/banks/<folder>, encoded likewise.
juce::String bankUri (const juce::String& pluginUri, const juce::String& folder);

// The prefixes the Turtle blocks below use.
inline constexpr const char* turtlePrefixes = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                              "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                              "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                              "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";

// The property under which JUCE's LV2 client stores the state, as the text of its base-64 form.
juce::String stateProperty (const juce::String& pluginUri);

// The Turtle block (after turtlePrefixes) declaring a preset of the plug-in with its label, bank (none when bankUri is
// empty) and state.
juce::String presetBlock (const juce::String& pluginUri, const juce::String& uri, const juce::String& label,
                          const juce::String& bankUri, const juce::MemoryBlock& state);

// A Turtle document of the presets and of their banks.
juce::String presetsDocument (const juce::String& pluginUri, const std::vector<Description>& presets);

// The bundle's manifest with a section that declares the presets and points to the file holding
// them, in place of any such section a previous run added.
juce::String manifestWithPresets (const juce::String& manifest, const juce::String& pluginUri,
                                  const std::vector<Description>& presets, const juce::String& presetsFileName);
} // namespace Torvelle::lv2Preset
