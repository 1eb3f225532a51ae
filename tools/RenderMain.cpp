#include "MidiSchedule.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "StateFiles.h"
#include "core/TorvelleAudioProcessor.h"

#include <functional>
#include <iostream>

int main (int argc, char** argv)
{
    using namespace Torvelle::render;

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

    juce::ScopedJuceInitialiser_GUI juce;
    TorvelleAudioProcessor processor;

    if (options.listParameters)
    {
        std::cout << describeParameters (processor);
        return success;
    }
    if (options.showInfo)
    {
        std::cout << describeIdentity (processor);
        return success;
    }

    juce::MidiFile midiFile;
    const bool hasMidi = options.midi != juce::File();

    // Files are checked before anything is rendered; the state goes in before the preset, which
    // leaves the MIDI map and the view modes alone, and --set comes last.
    const std::vector<std::function<Outcome()>> steps {
        [&] { return hasMidi ? readMidiFile (options.midi, midiFile) : Outcome(); },
        [&] { return options.stateOut != juce::File() ? checkStateDestination (options.stateOut) : Outcome(); },
        [&] { return options.stateIn != juce::File() ? restoreState (processor, options.stateIn) : Outcome(); },
        [&] { return options.preset != juce::File() ? loadPreset (processor, options.preset) : Outcome(); },
        [&] { return applyParameterSettings (processor, options); },
        [&] { return renderFile (processor, options, hasMidi ? &midiFile : nullptr); },
        [&] { return options.stateOut != juce::File() ? saveState (processor, options.stateOut) : Outcome(); },
    };

    for (const auto& step : steps)
    {
        const auto outcome = step();
        if (outcome.code != success)
        {
            std::cerr << "torvelle-render: " << outcome.message << '\n';
            return outcome.code;
        }
    }

    std::cout << "wrote " << options.output.getFullPathName() << '\n';
    return success;
}
