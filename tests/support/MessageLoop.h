#pragma once

#include <juce_events/juce_events.h>

#include <functional>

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

// Delivers the message thread's messages, timers' included, until the condition holds, and returns
// at once then; false if it still does not hold after the given seconds, which a loaded machine
// needs for a timer's ordinary delay.
inline bool dispatchMessagesUntil (const std::function<bool()>& condition, double seconds = 10.0)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    for (;;)
    {
        dispatchPendingMessages();
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;
        juce::Thread::sleep (1);
    }
}
} // namespace TorvelleTest
