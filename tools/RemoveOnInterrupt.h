#pragma once

#include <juce_core/juce_core.h>

namespace Torvelle::render
{
// While it lives, an interrupt (Ctrl-C), a hang-up or a termination request first deletes the
// given file and then ends the program as the signal would have: a render stopped on the way
// leaves neither its unfinished temporary file nor a changed destination behind. One at a time.
// Windows refuses to delete a file another thread still holds open, so there an interrupted
// render may leave its temporary file (never a changed destination) behind.
class RemoveOnInterrupt
{
public:
    explicit RemoveOnInterrupt (const juce::File& file);
    ~RemoveOnInterrupt();

private:
    bool armed = false;

    JUCE_DECLARE_NON_COPYABLE (RemoveOnInterrupt)
};
} // namespace Torvelle::render
