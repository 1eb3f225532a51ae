#include "RemoveOnInterrupt.h"

#include <csignal>
#include <cstring>
#include <iterator>
#include <unistd.h>

namespace Torvelle::render
{
namespace
{
constexpr int signalsHandled[] = { SIGINT, SIGTERM, SIGHUP };

// The handler may only use what is safe in a signal handler, so the path waits in a fixed buffer.
char pathToRemove[4096];
struct sigaction previousActions[std::size (signalsHandled)];

void removeAndEnd (int signal)
{
    ::unlink (pathToRemove);
    std::signal (signal, SIG_DFL);
    std::raise (signal);
}
} // namespace

RemoveOnInterrupt::RemoveOnInterrupt (const juce::File& file)
{
    // A path too long for the buffer is left alone rather than cut short into another file's name.
    const auto path = file.getFullPathName().toStdString();
    if (path.size() >= sizeof (pathToRemove))
        return;
    std::strcpy (pathToRemove, path.c_str());
    armed = true;

    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset (&action.sa_mask);
    for (size_t i = 0; i < std::size (signalsHandled); ++i)
        ::sigaction (signalsHandled[i], &action, &previousActions[i]);
}

RemoveOnInterrupt::~RemoveOnInterrupt()
{
    if (! armed)
        return;
    for (size_t i = 0; i < std::size (signalsHandled); ++i)
        ::sigaction (signalsHandled[i], &previousActions[i], nullptr);
    pathToRemove[0] = '\0';
}
} // namespace Torvelle::render
