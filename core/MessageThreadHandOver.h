#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace Torvelle
{
// Work that the audio thread starts and only the message thread may finish. The audio thread
// raises a flag, without a lock, a message or a call into the framework; a timer on the message
// thread, owned by the processor rather than by an editor, takes the flag and does the work, so
// it happens whether or not an editor is open.
class MessageThreadHandOver : private juce::Timer
{
public:
    explicit MessageThreadHandOver (std::function<void()> work);
    ~MessageThreadHandOver() override;

    // Audio thread (or any thread).
    void post() noexcept { pending.store (true, std::memory_order_release); }

    // Message thread: does the work now if it was posted; the timer calls it too.
    void deliver();

private:
    void timerCallback() override { deliver(); }

    std::function<void()> work;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHandOver)
};
} // namespace Torvelle
