#pragma once

#include "RenderOptions.h"
#include "RenderSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Torvelle::render
{
// A built plug-in binary loaded through JUCE's own hosting for its format. The format
// manager stays alive as long as the instance, which some formats rely on.
struct HostedPlugin
{
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

// Loads a plug-in of a kind pluginKindsText() names.
Outcome loadPlugin (const juce::File& binary, int blockSize, HostedPlugin& plugin);

// True when the hosted plug-in is a build of Torvelle, whose settings the tool can hand over.
bool isTorvelle (juce::AudioPluginInstance& plugin);

// Gives the hosted plug-in the reference processor's state through the format's own state
// mechanism, then the --host-preset, then every parameter named by a --set or --sweep option, as
// the reference holds it.
Outcome transferSettings (juce::AudioProcessor& reference, const RenderOptions& options, juce::AudioPluginInstance& plugin);

// Gives the hosted plug-in's counterpart of the reference's parameter (by identifier or name) the
// reference's value, as a host sets it.
Outcome forwardParameter (juce::AudioProcessor& reference, const juce::String& key, juce::AudioPluginInstance& plugin);

// Hands a processor state (as getStateInformation gives it) to the hosted plug-in.
void applyProcessorState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state);

// What a host learns about the plug-in; for VST 2.4 also the raw interface values and capability answers.
juce::String describeHostedIdentity (juce::AudioPluginInstance& plugin);
} // namespace Torvelle::render
