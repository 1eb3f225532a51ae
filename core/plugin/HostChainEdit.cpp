/*
 * Wraps one chain edit in a single EditHistory action, held by the ScopedAction member for the
 * object's life. Each control is written through a full host gesture, and the processor is told
 * once, at destruction, of any change outside the parameters.
 */
#include "HostChainEdit.h"

#include "TorvelleAudioProcessor.h"

namespace Torvelle
{
HostChainEdit::HostChainEdit (TorvelleAudioProcessor& processorToUse)
    : processor (processorToUse), action (processorToUse.getEditHistory())
{
}

HostChainEdit::~HostChainEdit()
{
    if (outsideParametersChanged)
        processor.notifyStateChangedOutsideParameters();
}

void HostChainEdit::writeControl (int slot, SlotParameter control, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (slotParameterId (slot, control));
    // A slot and control with no parameter in the tree are skipped.
    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}
} // namespace Torvelle
