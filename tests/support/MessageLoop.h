#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its event loop; its plug-in wrappers declare it the same way.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace TorvelleTest
{
// Delivers every message already posted to the message thread (asynchronous updates, button
// clicks), as one turn of a host's event loop would, and returns without waiting for more.
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace TorvelleTest
