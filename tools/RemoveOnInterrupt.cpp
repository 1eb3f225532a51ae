#include "RemoveOnInterrupt.h"

#include <csignal>
#include <cstring>
#include <iterator>
#include <unistd.h>

// Windows' C library has signal() but not sigaction(), and no SIGHUP.
#if defined (_WIN32)
 #define TORVELLE_SIGNAL_FUNCTION_ONLY 1
#endif

namespace Torvelle::render
{
namespace
{
constexpr int signalsHandled[] = { SIGINT, SIGTERM,
                                 #ifdef SIGHUP
                                   SIGHUP
                                 #endif
                                 };

// The handler may only use what is safe in a signal handler, so the path waits in a fixed buffer.
char pathToRemove[4096];
#if TORVELLE_SIGNAL_FUNCTION_ONLY
void (*previousHandlers[std::size (signalsHandled)]) (int);
#else
struct sigaction previousActions[std::size (signalsHandled)];
#endif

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

   #if TORVELLE_SIGNAL_FUNCTION_ONLY
    for (size_t i = 0; i < std::size (signalsHandled); ++i)
        previousHandlers[i] = std::signal (signalsHandled[i], removeAndEnd);
   #else
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset (&action.sa_mask);
    for (size_t i = 0; i < std::size (signalsHandled); ++i)
        ::sigaction (signalsHandled[i], &action, &previousActions[i]);
   #endif
}

RemoveOnInterrupt::~RemoveOnInterrupt()
{
    if (! armed)
        return;
    for (size_t i = 0; i < std::size (signalsHandled); ++i)
       #if TORVELLE_SIGNAL_FUNCTION_ONLY
        std::signal (signalsHandled[i], previousHandlers[i]);
       #else
        ::sigaction (signalsHandled[i], &previousActions[i], nullptr);
       #endif
    pathToRemove[0] = '\0';
}
} // namespace Torvelle::render
