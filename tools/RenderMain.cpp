#include "RenderOptions.h"
#include "RenderSession.h"
#include "core/TorvelleAudioProcessor.h"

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

    for (const auto& step : { &applyParameterSettings, &renderFile })
    {
        const auto outcome = (*step) (processor, options);
        if (outcome.code != success)
        {
            std::cerr << "torvelle-render: " << outcome.message << '\n';
            return outcome.code;
        }
    }

    std::cout << "wrote " << options.output.getFullPathName() << '\n';
    return success;
}
