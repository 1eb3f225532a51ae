#include "EffectChainController.h"

#include "CyclingButtonParameterBinder.h"
#include "EffectChainView.h"
#include "ValueDisplayBinding.h"
#include "core/HostChainEdit.h"
#include "core/TorvelleAudioProcessor.h"

#include <utility>

namespace
{
using Torvelle::SlotControlPurpose;

// Column 0's toggle is the bypass; columns 1 and 2 switch the X and Y sequencers.
Torvelle::SlotParameter toggleControl (int column)
{
    return column == EffectBlockMetaComponent::padColumn ? Torvelle::slotControl (SlotControlPurpose::bypass)
                                                         : Torvelle::slotControl (SlotControlPurpose::sequencerSwitch, column - 1);
}

EffectBlockComponent::Sequencer& sequencerOf (EffectBlockComponent& block, int axis)
{
    return axis == 0 ? block.xSequencer : block.ySequencer;
}

std::array<juce::ChangeBroadcaster*, 12> broadcastersOf (EffectBlockComponent& block)
{
    return { &block.editBegan, &block.editEnded, &block.padPressed, &block.padDragged, &block.padReleased, &block.xStepsEdited, &block.yStepsEdited,
             &block.mapX, &block.mapY, &block.clearX, &block.clearY, &block.dropped };
}
} // namespace

EffectChainController::EffectChainController (EffectChainView& viewToUse, TorvelleAudioProcessor& processorToUse)
    : view (viewToUse), processor (processorToUse)
{
    auto& parameters = processor.getParameterTree();

    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        const auto slot = (size_t) i;
        auto& block = view.getBlock (i);
        auto& meta = view.getMeta (i);

        typeValues[slot] = parameters.getRawParameterValue (parameterId (Torvelle::effectType, i));

        for (auto* broadcaster : broadcastersOf (block))
            broadcaster->addChangeListener (this);
        block.setControllerReceivedCheck ([&midiMap = processor.getMidiMap()] { return midiMap.getLastControllerNumber() >= 0; });
        block.setAssignedControllerLookup ([&midiMap = processor.getMidiMap(), i] (Torvelle::SlotParameter axis)
                                           { return midiMap.getAssignedController (Torvelle::slotParameterId (i, axis)); });

        pullSteps (i);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            toggleAttachments[slot][(size_t) column] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                parameters, parameterId (toggleControl (column), i), meta.getToggle (column));

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            meta.getSelectButton (column).addListener (this);

        for (int axis = 0; axis < Torvelle::SequencerSteps::numAxes; ++axis)
        {
            bindSequencer (i, axis, sequencerBindings[slot][(size_t) axis]);
            sequencerOf (block, axis).controls.randomButton.addListener (this);
        }

        block.setViewMode (processor.getViewModes().get (slot));
    }
}

EffectChainController::~EffectChainController()
{
    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        // A touch the editor's closing cut short still ends for the host, and for the undo history.
        endPadGesture (i);
        endEdit (i);

        auto& block = view.getBlock (i);

        for (auto* broadcaster : broadcastersOf (block))
            broadcaster->removeChangeListener (this);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            view.getMeta (i).getSelectButton (column).removeListener (this);

        for (int axis = 0; axis < Torvelle::SequencerSteps::numAxes; ++axis)
            sequencerOf (block, axis).controls.randomButton.removeListener (this);
    }
}

void EffectChainController::bindSequencer (int slot, int axis, SequencerBindings& bindings)
{
    auto& parameters = processor.getParameterTree();
    auto& controls = sequencerOf (view.getBlock (slot), axis).controls;
    const auto rateId = parameterId (Torvelle::slotControl (SlotControlPurpose::sequencerRate, axis), slot);
    const auto lengthId = parameterId (Torvelle::slotControl (SlotControlPurpose::sequencerLength, axis), slot);
    auto* direction = parameter (Torvelle::slotControl (SlotControlPurpose::sequencerDirection, axis), slot);

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    bindings.rate = std::make_unique<SliderAttachment> (parameters, rateId, controls.sliders[SequencerControls::rate]);
    bindings.length = std::make_unique<SliderAttachment> (parameters, lengthId, controls.sliders[SequencerControls::length]);
    bindings.direction = std::make_unique<CyclingButtonParameterBinder> (controls.directionButton, *direction,
                                                                          direction->getNormalisableRange());
    bindings.rateDisplay = std::make_unique<ValueDisplayBinding> (parameters, rateId, controls.valueLabels[SequencerControls::rate]);
    bindings.lengthDisplay = std::make_unique<ValueDisplayBinding> (parameters, lengthId, controls.valueLabels[SequencerControls::length]);
}

//==============================================================================
juce::String EffectChainController::parameterId (Torvelle::SlotParameter which, int slot) const
{
    return Torvelle::slotParameterId (slot, (Torvelle::SlotParameter) which);
}

juce::RangedAudioParameter* EffectChainController::parameter (Torvelle::SlotParameter which, int slot) const
{
    return processor.getParameterTree().getParameter (parameterId (which, slot));
}

float EffectChainController::rawValue (Torvelle::SlotParameter which, int slot) const
{
    return processor.getParameterTree().getRawParameterValue (parameterId (which, slot))->load();
}

void EffectChainController::setPadValues (int slot, float x, float y)
{
    // Straight to the parameters: a value written through the parameter tree is lost when the tree
    // still holds that number while the parameter has since moved elsewhere.
    auto& xParameter = *parameter (Torvelle::xControl, slot);
    auto& yParameter = *parameter (Torvelle::yControl, slot);
    xParameter.setValueNotifyingHost (xParameter.convertTo0to1 (x));
    yParameter.setValueNotifyingHost (yParameter.convertTo0to1 (y));
}

void EffectChainController::beginPadGesture (int slot)
{
    if (padGestures.test ((size_t) slot))
        return;

    padGestures.set ((size_t) slot);
    parameter (Torvelle::xControl, slot)->beginChangeGesture();
    parameter (Torvelle::yControl, slot)->beginChangeGesture();
}

void EffectChainController::endPadGesture (int slot)
{
    if (! padGestures.test ((size_t) slot))
        return;

    padGestures.reset ((size_t) slot);
    parameter (Torvelle::xControl, slot)->endChangeGesture();
    parameter (Torvelle::yControl, slot)->endChangeGesture();
}

void EffectChainController::beginEdit (int slot)
{
    if (edits.test ((size_t) slot))
        return;

    edits.set ((size_t) slot);
    processor.getEditHistory().beginAction();
}

void EffectChainController::endEdit (int slot)
{
    if (! edits.test ((size_t) slot))
        return;

    edits.reset ((size_t) slot);
    processor.getEditHistory().endAction();
}

void EffectChainController::learnController (Torvelle::SlotParameter which, int slot)
{
    if (processor.getMidiMap().assignLastController (parameterId (which, slot)))
        processor.notifyStateChangedOutsideParameters();
}

void EffectChainController::forgetController (Torvelle::SlotParameter which, int slot)
{
    processor.getMidiMap().removeAssignment (parameterId (which, slot));
    processor.notifyStateChangedOutsideParameters();
}

//==============================================================================
void EffectChainController::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        for (auto* broadcaster : broadcastersOf (view.getBlock (i)))
        {
            if (broadcaster == source)
            {
                handleBlockMessage (i, source);
                return;
            }
        }
    }
}

void EffectChainController::handleBlockMessage (int slot, juce::ChangeBroadcaster* source)
{
    auto& block = view.getBlock (slot);

    if (source == &block.editBegan)
        beginEdit (slot);
    else if (source == &block.editEnded)
        endEdit (slot);
    else if (source == &block.padPressed || source == &block.padDragged || source == &block.padReleased)
    {
        beginPadGesture (slot);
        setPadValues (slot, block.getPadX(), block.getPadY());
        if (source == &block.padReleased)
            endPadGesture (slot);
    }
    else if (source == &block.xStepsEdited)
        pushSteps (slot, 0);
    else if (source == &block.yStepsEdited)
        pushSteps (slot, 1);
    else if (source == &block.mapX)
        learnController (Torvelle::xControl, slot);
    else if (source == &block.mapY)
        learnController (Torvelle::yControl, slot);
    else if (source == &block.clearX)
        forgetController (Torvelle::xControl, slot);
    else if (source == &block.clearY)
        forgetController (Torvelle::yControl, slot);
    else if (source == &block.dropped)
        handleDrop (slot);
}

void EffectChainController::handleDrop (int slot)
{
    auto& block = view.getBlock (slot);
    const auto& description = block.getDropDescription();

    if (description.isInt() || description.isInt64())
    {
        // A tile from the picker: only the slot's type changes.
        Torvelle::HostChainEdit edit (processor);
        edit.writeControl (slot, Torvelle::effectType, (float) (int) description);
    }
    else if (description.isString() && description.toString() == EffectBlockComponent::slotDragDescription)
    {
        const auto source = view.indexOfBlock (block.getDropSource());

        if (source >= 0 && source != slot)
            moveEffect (source, slot);
    }
}

void EffectChainController::moveEffect (int source, int destination)
{
    {
        // A move writes several slots; undo takes it back as a whole.
        Torvelle::HostChainEdit edit (processor);
        processor.getChain().moveEffect (source, destination, edit);
    }

    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        view.getBlock (i).setViewMode (processor.getViewModes().get (i));
        pullSteps (i);
    }
}

//==============================================================================
void EffectChainController::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        auto& block = view.getBlock (i);
        auto& meta = view.getMeta (i);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
        {
            if (button == &meta.getSelectButton (column))
            {
                // The block shows the new mode at the next refresh.
                block.setViewMode (column);
                processor.setViewMode (i, column);
                return;
            }
        }

        for (int axis = 0; axis < Torvelle::SequencerSteps::numAxes; ++axis)
        {
            if (button == &sequencerOf (block, axis).controls.randomButton)
            {
                randomizeSteps (i, axis);
                return;
            }
        }
    }
}

void EffectChainController::randomizeSteps (int slot, int axis)
{
    {
        Torvelle::HostChainEdit edit (processor);
        processor.getChain().randomizeSteps (slot, axis, random, edit);
    }
    pullSteps (slot);
}

void EffectChainController::pullSteps (int slot)
{
    auto& block = view.getBlock (slot);

    for (int axis = 0; axis < Torvelle::SequencerSteps::numAxes; ++axis)
        sequencerOf (block, axis).steps = processor.getSteps().getRow (slot, axis);
}

//==============================================================================
void EffectChainController::refresh()
{
    const bool stepsReplaced = processor.getSteps().takeReplaced();
    const auto viewModesReplaced = processor.getViewModes().takeReplaced();

    // Only the blocks whose picture changed are drawn again: an editor at rest draws nothing.
    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        refreshSlot (i, viewModesReplaced, stepsReplaced);
        view.getBlock (i).repaintIfChanged();
    }
}

void EffectChainController::refreshSlot (int slot, bool viewModesReplaced, bool stepsReplaced)
{
    const auto index = (size_t) slot;
    auto& block = view.getBlock (slot);
    auto& meta = view.getMeta (slot);

    // The parameters clamp what the pad sent; the pad shows the clamped values.
    block.setPadPosition (juce::jlimit (0.0f, 1.0f, rawValue (Torvelle::xControl, slot)),
                          juce::jlimit (0.0f, 1.0f, rawValue (Torvelle::yControl, slot)));

    if (viewModesReplaced)
        block.setViewMode (processor.getViewModes().get (index));

    const auto mode = block.getViewMode();

    if (meta.getSelectedColumn() != mode)
        meta.selectColumn (mode);

    block.xSequencer.controls.setVisible (mode == EffectBlockComponent::xSequenceMode);
    block.ySequencer.controls.setVisible (mode == EffectBlockComponent::ySequenceMode);

    const auto type = Torvelle::effectTypeIndex (typeValues[index]->load());
    const auto& entry = typeTable->entries[(size_t) type];
    const auto colour = juce::Colour (typeTable->categoryColours[(size_t) entry.category]);
    block.setEffectColour (colour);

    for (int axis = 0; axis < Torvelle::SequencerSteps::numAxes; ++axis)
    {
        auto& sequencer = sequencerOf (block, axis);
        sequencer.playingStep = processor.getSteps().getPlayingStep (slot, axis);
        sequencer.active = rawValue (Torvelle::slotControl (SlotControlPurpose::sequencerSwitch, axis), slot) > 0.5f;
    }

    meta.getNameLabel().setText (entry.name, juce::dontSendNotification);
    meta.setAccentColour (colour);

    if (mode == EffectBlockComponent::xSequenceMode || mode == EffectBlockComponent::ySequenceMode)
    {
        const auto axis = mode == EffectBlockComponent::xSequenceMode ? 0 : 1;
        auto& sequencer = sequencerOf (block, axis);
        auto* direction = parameter (Torvelle::slotControl (SlotControlPurpose::sequencerDirection, axis), slot);
        const auto length = Torvelle::slotControl (SlotControlPurpose::sequencerLength, axis);
        sequencer.length = Torvelle::steppedValue (length, rawValue (length, slot));
        sequencer.controls.directionButton.setButtonText (direction->getText (direction->getValue(), 512));
    }

    // Edits reach the processor as they are made, so the loaded steps replace nothing unsent.
    if (stepsReplaced)
        pullSteps (slot);
}

void EffectChainController::pushSteps (int slot, int axis)
{
    processor.storeSteps (slot, axis, sequencerOf (view.getBlock (slot), axis).steps);
}
