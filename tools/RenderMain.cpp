#include "EditorSnapshot.h"
#include "MidiSchedule.h"
#include "PluginHost.h"
#include "RenderOptions.h"
#include "RenderProgress.h"
#include "RenderSession.h"
#include "StateFiles.h"
#include "SweepAutomation.h"
#include "core/engine/PluginIdentity.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <functional>
#include <vector>
#include <iostream>
#include <unistd.h>

namespace
{
using namespace Torvelle::render;

int report (const Outcome& outcome)
{
    if (outcome.code != success)
        std::cerr << "torvelle-render: " << outcome.message << '\n';
    return outcome.code;
}

// Runs the steps in order and stops at the first that fails.
int runSteps (const std::vector<std::function<Outcome()>>& steps)
{
    for (const auto& step : steps)
        if (const auto outcome = step(); outcome.code != success)
            return report (outcome);
    return success;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    const auto parsed = parseArguments (arguments);
    if (! parsed.options)
    {
        std::cerr << "torvelle-render: " << parsed.error << "\n\n" << usageText();
        return usageError;
    }

    const auto& options = *parsed.options;
    if (options.showHelp)
    {
        std::cout << usageText();
        return success;
    }
    if (options.showVersion)
    {
        std::cout << "torvelle-render " << Torvelle::identity::versionString << '\n';
        return success;
    }
    if (options.listTypes)
    {
        std::cout << describeEffectTypes();
        return success;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Torvelle::TorvelleAudioProcessor processor;

    // Through a built plug-in, the linked-in processor still checks the settings and holds the
    // state that the plug-in is handed once it is prepared.
    HostedPlugin plugin;
    const bool hosted = options.plugin != juce::File();
    if (hosted)
        if (auto outcome = loadPlugin (options.plugin, options.blockSize, plugin); outcome.code != success)
            return report (outcome);
    juce::AudioProcessor& target = hosted ? static_cast<juce::AudioProcessor&> (*plugin.instance) : processor;

    if (options.listParameters)
    {
        std::cout << describeParameters (target);
        return success;
    }
    if (options.showInfo)
    {
        std::cout << (hosted ? describeHostedIdentity (*plugin.instance) : describeIdentity (processor));
        return success;
    }

    if (options.snapshot != juce::File())
    {
        // The same order as for a render: state, then preset, then --set.
        const auto code = runSteps ({
            [&] { return options.stateIn != juce::File() ? restoreState (processor, options.stateIn) : Outcome(); },
            [&] { return options.preset != juce::File() ? loadPreset (processor, options.preset) : Outcome(); },
            [&] { return applyParameterSettings (processor, options); },
            [&] { return writeEditorSnapshot (processor, options.snapshot, options.snapshotSize, options.snapshotPress); },
        });
        if (code != success)
            return code;

        if (! options.quiet)
            std::cout << "wrote " << options.snapshot.getFullPathName() << '\n';
        return success;
    }

    juce::MidiFile midiFile;
    const bool hasMidi = options.midi != juce::File();
    std::function<Outcome()> handOver;
    if (hosted)
        handOver = [&] { return transferSettings (processor, options, *plugin.instance); };

    // Sweeps move the linked-in processor's parameters, which a built plug-in then follows.
    SweepAutomation sweeps;
    if (hosted)
        sweeps.onChange = [&] (const juce::String& key) { forwardParameter (processor, key, *plugin.instance); };
    const BlockStartCallback automate = [&] (juce::int64 frame, juce::int64 totalFrames, double sampleRate)
    { sweeps.moveTo (frame, totalFrames, sampleRate); };

    // Progress goes to a person watching a terminal; a script reading standard error sees none.
    RenderProgress progress (std::cerr);
    ProgressCallback showProgress;
    if (! options.quiet && ::isatty (STDERR_FILENO) == 1)
        showProgress = [&] (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate)
        { progress.update (framesDone, totalFrames, sampleRate); };

    // Files are checked before anything is rendered; the state goes in before the preset, which
    // leaves the MIDI map and the view modes alone, then --set, and the sweeps move from there.
    const auto code = runSteps ({
        [&] { return hasMidi ? readMidiFile (options.midi, midiFile) : Outcome(); },
        [&] { return options.stateOut != juce::File() ? checkStateDestination (options.stateOut) : Outcome(); },
        [&] { return options.stateIn != juce::File() ? restoreState (processor, options.stateIn) : Outcome(); },
        [&] { return options.preset != juce::File() ? loadPreset (processor, options.preset) : Outcome(); },
        [&] { return applyParameterSettings (processor, options); },
        [&] { return sweeps.attach (processor, options.sweeps); },
        [&] { return renderFile (target, options, hasMidi ? &midiFile : nullptr, handOver, automate, showProgress); },
        [&] { return options.stateOut != juce::File() ? saveState (target, options.stateOut) : Outcome(); },
    });
    if (code != success)
        return code;

    if (! options.quiet)
        std::cout << "wrote " << options.output.getFullPathName() << '\n';
    return success;
}
