/*
 * Connects the processor's parameters, MIDI map, step store, view modes and edit history to every
 * slot's block and meta strip, and carries the user's actions back. The constructor wires each
 * slot once: attachments for the toggles and sequencer controls, callbacks on the block and its
 * views, and listeners on the select and random buttons; the destructor closes any gesture or edit
 * still open and undoes that wiring. Pad values, steps, drops, moves and randomising go to the
 * processor as they happen, while refresh pulls the processor's state back into the views.
 * padGestures and edits record per slot whether a host gesture or an undo action is open, so begin
 * and end calls stay paired however often they arrive.
 */
#include "EffectChainController.h"

#include "CyclingButtonParameterBinder.h"
#include "EffectChainView.h"
#include "ValueDisplayBinding.h"
#include "core/plugin/HostChainEdit.h"
#include "core/plugin/TorvelleAudioProcessor.h"

#include <utility>

namespace Torvelle
{
namespace
{

// Column 0's toggle is the bypass; columns 1 and 2 switch the X and Y sequencers.
SlotParameter toggleControl (int column)
{
    // Column 1 maps to the sequencer switch of axis 0 (X), and column 2 to axis 1 (Y).
    return column == EffectBlockMetaComponent::padColumn ? slotControl (SlotControlPurpose::bypass)
                                                         : slotControl (SlotControlPurpose::sequencerSwitch, column - 1);
}
} // namespace

EffectChainController::EffectChainController (EffectChainView& viewToUse, TorvelleAudioProcessor& processorToUse)
    : view (viewToUse), processor (processorToUse)
{
    auto& parameters = processor.getParameterTree();

    for (int i = 0; i < numSlots; ++i)
    {
        const auto slot = (size_t) i;
        auto& block = view.getBlock (i);
        auto& meta = view.getMeta (i);

        // The effect type's atomic is kept so that refreshSlot can read it without looking the id
        // up again.
        typeValues[slot] = parameters.getRawParameterValue (parameterId (effectType, i));

        connectBlock (i);
        // A last controller number of zero or more means some controller has been received, which
        // enables the menu's learn items.
        block.setControllerReceivedCheck ([&midiMap = processor.getMidiMap()] { return midiMap.getLastControllerNumber() >= 0; });
        // For each axis, this names the controller mapped to the slot's position parameter for
        // that axis, which is the same id that learnController assigns.
        block.setAssignedControllerLookup ([&midiMap = processor.getMidiMap(), i] (int axis)
                                           { return midiMap.getAssignedController (slotParameterId (i, slotControl (SlotControlPurpose::position, axis))); });

        // The views get their steps from the store before anything is drawn.
        pullSteps (i);

        // Each attachment links a toggle's state with its bypass or sequencer-switch parameter, in
        // both directions.
        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            toggleAttachments[slot][(size_t) column] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                parameters, parameterId (toggleControl (column), i), meta.getToggle (column));

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            meta.getSelectButton (column).addListener (this);

        for (int axis = 0; axis < StepStore::numAxes; ++axis)
        {
            bindSequencer (i, axis);
            block.sequencers[(size_t) axis].controls.randomButton.addListener (this);
        }

        // The block starts in the view mode that the processor holds for the slot.
        block.setViewMode (processor.getViewModes().get (slot));
    }
}

EffectChainController::~EffectChainController()
{
    for (int i = 0; i < numSlots; ++i)
    {
        // A touch the editor's closing cut short still ends for the host, and for the undo history.
        endPadGesture (i);
        // Like endPadGesture, endEdit does nothing for a slot that has nothing open.
        endEdit (i);

        // Clears every callback that captured this controller, so none is left on the views.
        disconnectBlock (i);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            view.getMeta (i).getSelectButton (column).removeListener (this);

        for (auto& sequencer : view.getBlock (i).sequencers)
            sequencer.controls.randomButton.removeListener (this);
    }
}

void EffectChainController::bindSequencer (int slot, int axis)
{
    auto& parameters = processor.getParameterTree();
    auto& bindings = sequencerBindings[(size_t) slot][(size_t) axis];
    auto& controls = view.getBlock (slot).sequencers[(size_t) axis].controls;
    const auto rateId = parameterId (slotControl (SlotControlPurpose::sequencerRate, axis), slot);
    const auto lengthId = parameterId (slotControl (SlotControlPurpose::sequencerLength, axis), slot);
    auto* direction = parameter (slotControl (SlotControlPurpose::sequencerDirection, axis), slot);

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // Rate and length each get a slider attachment and a display binding on the same parameter id,
    // so both the slider and its value label follow the parameter.
    bindings.rate = std::make_unique<SliderAttachment> (parameters, rateId, controls.sliders[SequencerControls::rate]);
    bindings.length = std::make_unique<SliderAttachment> (parameters, lengthId, controls.sliders[SequencerControls::length]);
    bindings.direction = std::make_unique<CyclingButtonParameterBinder> (controls.directionButton, *direction,
                                                                          direction->getNormalisableRange());
    bindings.rateDisplay = std::make_unique<ValueDisplayBinding> (parameters, rateId, controls.valueLabels[SequencerControls::rate]);
    bindings.lengthDisplay = std::make_unique<ValueDisplayBinding> (parameters, lengthId, controls.valueLabels[SequencerControls::length]);
}

//==============================================================================
juce::String EffectChainController::parameterId (SlotParameter which, int slot) const
{
    return slotParameterId (slot, (SlotParameter) which);
}

juce::RangedAudioParameter* EffectChainController::parameter (SlotParameter which, int slot) const
{
    return processor.getParameterTree().getParameter (parameterId (which, slot));
}

float EffectChainController::rawValue (SlotParameter which, int slot) const
{
    // Reads the parameter's unnormalised value straight from the tree's atomic, without notifying
    // anything.
    return processor.getParameterTree().getRawParameterValue (parameterId (which, slot))->load();
}

void EffectChainController::setPadValues (int slot, float x, float y)
{
    // Straight to the parameters: a value written through the parameter tree is lost when the tree
    // still holds that number while the parameter has since moved elsewhere.
    auto& xParameter = *parameter (xControl, slot);
    auto& yParameter = *parameter (yControl, slot);
    // setValueNotifyingHost takes a normalised value, so the pad's x and y are converted from the
    // parameter's range first.
    xParameter.setValueNotifyingHost (xParameter.convertTo0to1 (x));
    yParameter.setValueNotifyingHost (yParameter.convertTo0to1 (y));
}

void EffectChainController::beginPadGesture (int slot)
{
    // The pad calls this on its press and on every move, so the host sees only one begin per
    // touch.
    if (padGestures.test ((size_t) slot))
        return;

    padGestures.set ((size_t) slot);
    parameter (xControl, slot)->beginChangeGesture();
    parameter (yControl, slot)->beginChangeGesture();
}

void EffectChainController::endPadGesture (int slot)
{
    // Ends only what beginPadGesture opened, which lets the destructor call it for every slot.
    if (! padGestures.test ((size_t) slot))
        return;

    padGestures.reset ((size_t) slot);
    parameter (xControl, slot)->endChangeGesture();
    parameter (yControl, slot)->endChangeGesture();
}

void EffectChainController::beginEdit (int slot)
{
    // Only one undo action is open per slot; further begins from the pad or the step editor are
    // ignored until endEdit.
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

void EffectChainController::learnController (SlotParameter which, int slot)
{
    // The state-changed notice goes out only when assignLastController reports that it made an
    // assignment.
    if (processor.getMidiMap().assignLastController (parameterId (which, slot)))
        processor.notifyStateChangedOutsideParameters();
}

void EffectChainController::forgetController (SlotParameter which, int slot)
{
    processor.getMidiMap().removeAssignment (parameterId (which, slot));
    // The MIDI map lies outside the parameters, so the processor is told separately that its state
    // changed.
    processor.notifyStateChangedOutsideParameters();
}

//==============================================================================
void EffectChainController::connectBlock (int slot)
{
    auto& block = view.getBlock (slot);
    auto& pad = block.getPad();
    auto& steps = block.getStepEditor();

    // The pad and the step editor open and close the slot's undo action the same way.
    for (auto* blockView : std::initializer_list<BlockView*> { &pad, &steps })
    {
        blockView->onEditBegan = [this, slot] { beginEdit (slot); };
        blockView->onEditEnded = [this, slot] { endEdit (slot); };
    }

    // A press, its drags and its release are one touch of X and Y.
    pad.onPressed = pad.onMoved = [this, slot] (float x, float y)
    {
        // The press opens the gesture; each later move finds it already open and only writes the
        // values.
        beginPadGesture (slot);
        setPadValues (slot, x, y);
    };
    pad.onReleased = [this, slot] (float x, float y)
    {
        // A release that follows no press still makes a complete begin, write and end.
        beginPadGesture (slot);
        setPadValues (slot, x, y);
        endPadGesture (slot);
    };
    // Only the edited axis's row is sent to the processor.
    steps.onStepsEdited = [this, slot] (int axis) { pushSteps (slot, axis); };

    // Learning and clearing act on the slot's position parameter for the chosen axis, 0 for X and
    // 1 for Y.
    block.onMapController = [this, slot] (int axis) { learnController (slotControl (SlotControlPurpose::position, axis), slot); };
    block.onClearController = [this, slot] (int axis) { forgetController (slotControl (SlotControlPurpose::position, axis), slot); };
    block.onDropped = [this, slot] (const juce::var& description, juce::Component* source) { handleDrop (slot, description, source); };
}

void EffectChainController::disconnectBlock (int slot)
{
    auto& block = view.getBlock (slot);
    auto& pad = block.getPad();
    auto& steps = block.getStepEditor();
    pad.onEditBegan = pad.onEditEnded = steps.onEditBegan = steps.onEditEnded = nullptr;
    pad.onPressed = pad.onMoved = pad.onReleased = nullptr;
    steps.onStepsEdited = nullptr;
    block.onMapController = block.onClearController = nullptr;
    block.onDropped = nullptr;
}

void EffectChainController::handleDrop (int slot, const juce::var& description, juce::Component* sourceBlock)
{
    // A tile from the picker is described by an int, which may arrive as a 64-bit var.
    if (description.isInt() || description.isInt64())
    {
        // A tile from the picker: only the slot's type changes.
        HostChainEdit edit (processor);
        edit.writeControl (slot, effectType, (float) (int) description);
    }
    else if (description.isString() && description.toString() == EffectBlockComponent::slotDragDescription)
    {
        // The source is found from the component pointer; a component that is not one of the
        // view's blocks gives -1, and a drop onto the same block is ignored.
        const auto source = view.indexOfBlock (sourceBlock);

        if (source >= 0 && source != slot)
            moveEffect (source, slot);
    }
}

void EffectChainController::moveEffect (int source, int destination)
{
    {
        // A move writes several slots; undo takes it back as a whole.
        HostChainEdit edit (processor);
        processor.getChain().moveEffect (source, destination, edit);
    }

    // A move writes several slots, so every block takes its view mode and steps from the processor
    // again.
    for (int i = 0; i < numSlots; ++i)
    {
        view.getBlock (i).setViewMode (processor.getViewModes().get (i));
        pullSteps (i);
    }
}

//==============================================================================
void EffectChainController::buttonClicked (juce::Button* button)
{
    // Searches every slot's select buttons and random buttons for the clicked one; the first match
    // acts and returns.
    for (int i = 0; i < numSlots; ++i)
    {
        auto& block = view.getBlock (i);
        auto& meta = view.getMeta (i);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
        {
            if (button == &meta.getSelectButton (column))
            {
                // Column indices equal view modes: 0 shows the pad, 1 the X steps and 2 the Y
                // steps.
                block.setViewMode (column);
                processor.setViewMode (i, column);
                return;
            }
        }

        for (int axis = 0; axis < StepStore::numAxes; ++axis)
        {
            if (button == &block.sequencers[(size_t) axis].controls.randomButton)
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
        HostChainEdit edit (processor);
        // random is the controller's own generator, which the chain draws the new steps from.
        processor.getChain().randomizeSteps (slot, axis, random, edit);
    }
    // The steps are pulled after the edit's scope has closed.
    pullSteps (slot);
}

void EffectChainController::pullSteps (int slot)
{
    auto& block = view.getBlock (slot);

    for (int axis = 0; axis < StepStore::numAxes; ++axis)
        block.sequencers[(size_t) axis].steps = processor.getSteps().getRow (slot, axis);
}

//==============================================================================
void EffectChainController::refresh()
{
    // Both flags are read once per refresh and passed to every slot, so all slots respond to the
    // same replacement.
    const bool stepsReplaced = processor.getSteps().takeReplaced();
    const auto viewModesReplaced = processor.getViewModes().takeReplaced();

    // Only the blocks whose picture changed are drawn again: an editor at rest draws nothing.
    for (int i = 0; i < numSlots; ++i)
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
    block.getPad().setPadPosition (juce::jlimit (0.0f, 1.0f, rawValue (xControl, slot)),
                          juce::jlimit (0.0f, 1.0f, rawValue (yControl, slot)));

    // The modes are reloaded only when the processor's set was replaced; otherwise the block keeps
    // its own mode.
    if (viewModesReplaced)
        block.setViewMode (processor.getViewModes().get (index));

    const auto mode = block.getViewMode();

    // The meta strip follows the block's mode, whoever set it.
    if (meta.getSelectedColumn() != mode)
        meta.selectColumn (mode);

    // effectTypeIndex turns the raw type value into an index into the table; the entry supplies
    // the name, and its category supplies the colour.
    const auto type = effectTypeIndex (typeValues[index]->load());
    const auto& entry = typeTable->entries[(size_t) type];
    const auto colour = juce::Colour (typeTable->categoryColours[(size_t) entry.category]);
    block.setEffectColour (colour);

    for (int axis = 0; axis < StepStore::numAxes; ++axis)
    {
        auto& sequencer = block.sequencers[(size_t) axis];
        // The playing step and the switch state are read on every refresh; the switch counts as on
        // above 0.5.
        sequencer.playingStep = processor.getSteps().getPlayingStep (slot, axis);
        sequencer.active = rawValue (slotControl (SlotControlPurpose::sequencerSwitch, axis), slot) > 0.5f;
    }

    meta.getNameLabel().setText (entry.name, juce::dontSendNotification);
    // Setting an unchanged accent draws nothing, because setAccentColour returns early.
    meta.setAccentColour (colour);

    if (mode != EffectBlockComponent::padMode)
    {
        // xSequenceMode is 1, so mode 1 gives axis 0 and mode 2 gives axis 1.
        const auto axis = mode - EffectBlockComponent::xSequenceMode;
        auto& sequencer = block.sequencers[(size_t) axis];
        auto* direction = parameter (slotControl (SlotControlPurpose::sequencerDirection, axis), slot);
        const auto length = slotControl (SlotControlPurpose::sequencerLength, axis);
        // The length parameter's raw value is turned into its stepped value before the step editor
        // uses it.
        sequencer.length = steppedValue (length, rawValue (length, slot));
        // getText turns the direction's normalised value into its display text, at most 512
        // characters long.
        sequencer.controls.directionButton.setButtonText (direction->getText (direction->getValue(), 512));
    }

    // Edits reach the processor as they are made, so the loaded steps replace nothing unsent.
    if (stepsReplaced)
        pullSteps (slot);
}

void EffectChainController::pushSteps (int slot, int axis)
{
    auto& block = view.getBlock (slot);
    // storeSteps receives the axis's whole row as the views now hold it.
    processor.storeSteps (slot, axis, block.sequencers[(size_t) axis].steps);
}
} // namespace Torvelle
