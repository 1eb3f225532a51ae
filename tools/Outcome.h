#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle::render
{
enum ExitCode
{
    success = 0,
    fileError = 1,
    usageError = 2
};

// What a step of the render tool gave: success, or the exit code and the message for the user.
struct Outcome
{
    ExitCode code = success;
    juce::String message;
};
} // namespace Torvelle::render
