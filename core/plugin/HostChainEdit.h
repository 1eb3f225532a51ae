#pragma once

#include "EditHistory.h"
#include "core/engine/ChainEditWriter.h"


namespace Torvelle
{
class TorvelleAudioProcessor;
// One user action on the chain as the host and the undo history see it, for as long as it lives:
// each control the chain writes goes through a gesture of its own, the whole action is one step to
// undo, and a change outside the parameters is told to the host once, when the action ends.
class HostChainEdit : public ChainEditWriter
{
public:
    explicit HostChainEdit (TorvelleAudioProcessor& processor);
    ~HostChainEdit() override;

    void writeControl (int slot, SlotParameter control, float value) override;
    void stateChangedOutsideParameters() override { outsideParametersChanged = true; }

private:
    TorvelleAudioProcessor& processor;
    EditHistory::ScopedAction action;
    bool outsideParametersChanged = false;

    JUCE_DECLARE_NON_COPYABLE (HostChainEdit)
};
} // namespace Torvelle
