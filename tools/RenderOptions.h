#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace Torvelle::render
{
struct RenderOptions
{
    juce::File input;
    juce::File output;
    std::vector<std::pair<juce::String, juce::String>> parameterSettings; // identifier, value text
    double tempo = 120.0;
    juce::int64 startSample = 0;
    bool usePlayHead = true;
    int blockSize = 512;
    double tailSeconds = 0.0;
    bool listParameters = false;
    bool showInfo = false;
    bool showHelp = false;
};

struct ParseResult
{
    std::optional<RenderOptions> options;
    juce::String error;
};

ParseResult parseArguments (const juce::StringArray& arguments);

juce::String usageText();
} // namespace Torvelle::render
