#include "MessageThreadHandOver.h"

namespace Torvelle
{
namespace
{
// Long enough to cost next to nothing while idle (every wake-up of the message thread costs),
// short enough that a host hears of a program change before a user could save the session.
constexpr int pollingIntervalMs = 200;
} // namespace

MessageThreadHandOver::MessageThreadHandOver (std::function<void()> workToDo) : work (std::move (workToDo))
{
    // A process without a message loop (an offline tool) never gets timer callbacks; its work is
    // delivered when the message thread next asks for what the work produces.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        startTimer (pollingIntervalMs);
}

MessageThreadHandOver::~MessageThreadHandOver()
{
    stopTimer();
}
} // namespace Torvelle
