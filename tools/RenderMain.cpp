#include "PluginHost.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "core/TorvelleAudioProcessor.h"

#include <iostream>

namespace
{
using namespace Torvelle::render;

int report (const Outcome& outcome, const RenderOptions& options)
{
    if (outcome.code != success)
    {
        std::cerr << "torvelle-render: " << outcome.message << '\n';
        return outcome.code;
    }
    std::cout << "wrote " << options.output.getFullPathName() << '\n';
    return success;
}

// Through a built plug-in, the linked-in processor still checks the settings and holds the
// state that the plug-in is given.
int runThroughPlugin (const RenderOptions& options, TorvelleAudioProcessor& reference)
{
    HostedPlugin plugin;
    if (auto outcome = loadPlugin (options.plugin, options.blockSize, plugin); outcome.code != success)
        return report (outcome, options);

    if (options.listParameters)
    {
        std::cout << describeParameters (*plugin.instance);
        return success;
    }
    if (options.showInfo)
    {
        std::cout << describeHostedIdentity (*plugin.instance);
        return success;
    }

    if (auto outcome = applyParameterSettings (reference, options); outcome.code != success)
        return report (outcome, options);
    return report (renderFile (*plugin.instance, options, [&] { return transferSettings (reference, options, *plugin.instance); }), options);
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

    juce::ScopedJuceInitialiser_GUI juce;
    TorvelleAudioProcessor processor;

    if (options.plugin != juce::File())
        return runThroughPlugin (options, processor);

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

    if (auto outcome = applyParameterSettings (processor, options); outcome.code != success)
        return report (outcome, options);
    return report (renderFile (processor, options), options);
}
