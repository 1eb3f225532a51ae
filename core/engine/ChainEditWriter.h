#pragma once

#include "ParameterLayout.h"

namespace Torvelle
{
// Where the chain's edits of slot controls go. The chain only computes them: the plug-in writes
// each control as the user's own change in the host's eyes (a gesture that undo records), and
// tells the host of changes to what the state saves outside the parameters.
class ChainEditWriter
{
public:
    virtual ~ChainEditWriter() = default;

    // A control of a slot takes a new value, in the control's own range.
    virtual void writeControl (int slot, SlotParameter control, float value) = 0;
    // The chain changed step values or view modes, which are saved outside the parameters.
    virtual void stateChangedOutsideParameters() = 0;
};
} // namespace Torvelle
