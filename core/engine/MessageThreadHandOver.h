#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Torvelle
{
// Work that the audio thread starts and only the message thread may finish. The audio thread
// leaves it in an atomic of the work's own, without a lock, a message or a call into the
// framework; a timer on the message thread, owned by the processor rather than by an editor, runs
// the work, which finds whether anything was left, so it happens whether or not an editor is open.
class MessageThreadHandOver : private juce::Timer
{
public:
    explicit MessageThreadHandOver (std::function<void()> work);
    ~MessageThreadHandOver() override;

private:
    void timerCallback() override { work(); }

    std::function<void()> work;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHandOver)
};
} // namespace Torvelle
