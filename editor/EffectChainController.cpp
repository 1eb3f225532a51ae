#include "EffectChainController.h"

#include "CyclingButtonParameterBinder.h"
#include "EffectChainView.h"
#include "ValueDisplayBinding.h"
#include "core/TorvelleAudioProcessor.h"

#include <utility>

namespace
{
// The parameters that move along with an effect, besides X, Y and the three toggles.
constexpr std::array<Torvelle::SlotParameter, 7> movedParameters { Torvelle::effectType,
                                                                   Torvelle::xSeqDivisions,
                                                                   Torvelle::xSeqSteps,
                                                                   Torvelle::xSeqDirection,
                                                                   Torvelle::ySeqDivisions,
                                                                   Torvelle::ySeqSteps,
                                                                   Torvelle::ySeqDirection };

// The parameters behind the strip's toggles, by column.
constexpr std::array<Torvelle::SlotParameter, 3> toggleParameters { Torvelle::bypass,
                                                                    Torvelle::xSeqActive,
                                                                    Torvelle::ySeqActive };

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
        typeParams[slot] = parameter (Torvelle::effectType, i);

        for (auto* broadcaster : broadcastersOf (block))
            broadcaster->addChangeListener (this);
        block.setControllerReceivedCheck ([&midiMap = processor.getMidiMap()] { return midiMap.getLastControllerNumber() >= 0; });
        block.setAssignedControllerLookup ([&midiMap = processor.getMidiMap(), i] (Torvelle::SlotParameter axis)
                                           { return midiMap.getAssignedController (Torvelle::slotParameterId (i, axis)); });

        pullSteps (i);

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            toggleAttachments[slot][(size_t) column] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                parameters, parameterId (toggleParameters[(size_t) column], i), meta.getToggle (column));

        for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
            meta.getSelectButton (column).addListener (this);

        bindSequencer (i, true, xBindings[slot]);
        bindSequencer (i, false, yBindings[slot]);

        block.xSequencer.controls.randomButton.addListener (this);
        block.ySequencer.controls.randomButton.addListener (this);

        block.setViewMode (processor.getViewModes().get (slot));
    }

    typeRange = typeParams[0]->getNormalisableRange();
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

        block.xSequencer.controls.randomButton.removeListener (this);
        block.ySequencer.controls.randomButton.removeListener (this);
    }
}

void EffectChainController::bindSequencer (int slot, bool xAxis, SequencerBindings& bindings)
{
    auto& parameters = processor.getParameterTree();
    auto& controls = xAxis ? view.getBlock (slot).xSequencer.controls : view.getBlock (slot).ySequencer.controls;
    const auto rateId = parameterId (xAxis ? Torvelle::xSeqDivisions : Torvelle::ySeqDivisions, slot);
    const auto lengthId = parameterId (xAxis ? Torvelle::xSeqSteps : Torvelle::ySeqSteps, slot);
    auto* direction = parameter (xAxis ? Torvelle::xSeqDirection : Torvelle::ySeqDirection, slot);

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

void EffectChainController::writeWithGesture (juce::RangedAudioParameter& target, float normalisedValue)
{
    target.beginChangeGesture();
    target.setValueNotifyingHost (normalisedValue);
    target.endChangeGesture();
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
    // A move writes several slots; undo takes it back as a whole.
    const Torvelle::EditHistory::ScopedAction action (processor.getEditHistory());

    if (description.isInt() || description.isInt64())
    {
        // A tile from the picker: only the slot's type changes.
        writeWithGesture (*typeParams[(size_t) slot], typeRange.convertTo0to1 ((float) (int) description));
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
    // A move, not a swap: the slots in between shift by one towards the source.
    const auto moving = readSlot (source);

    if (source > destination)
        for (int k = source - 1; k >= destination; --k)
            writeSlot (k + 1, readSlot (k));
    else
        for (int k = source + 1; k <= destination; ++k)
            writeSlot (k - 1, readSlot (k));

    writeSlot (destination, moving);

    for (int i = 0; i < Torvelle::numSlots; ++i)
        processor.setViewMode (i, view.getBlock (i).getViewMode());
}

EffectChainController::SlotContents EffectChainController::readSlot (int slot) const
{
    auto& block = view.getBlock (slot);
    auto& meta = view.getMeta (slot);
    SlotContents contents;

    contents.x = rawValue (Torvelle::xControl, slot);
    contents.y = rawValue (Torvelle::yControl, slot);

    for (size_t p = 0; p < movedParameters.size(); ++p)
        contents.normalisedParameters[p] = parameter (movedParameters[p], slot)->getValue();

    for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
        contents.toggles[(size_t) column] = meta.getToggle (column).getToggleState();

    contents.xSteps = block.xSequencer.steps;
    contents.ySteps = block.ySequencer.steps;
    contents.viewMode = block.getViewMode();
    return contents;
}

void EffectChainController::writeSlot (int slot, const SlotContents& contents)
{
    auto& block = view.getBlock (slot);
    auto& meta = view.getMeta (slot);

    writeWithGesture (*parameter (Torvelle::xControl, slot), parameter (Torvelle::xControl, slot)->convertTo0to1 (contents.x));
    writeWithGesture (*parameter (Torvelle::yControl, slot), parameter (Torvelle::yControl, slot)->convertTo0to1 (contents.y));

    for (size_t p = 0; p < movedParameters.size(); ++p)
        writeWithGesture (*parameter (movedParameters[p], slot), contents.normalisedParameters[p]);

    // The toggles' attachments write bypass and the two sequencer switches.
    for (int column = 0; column < EffectBlockMetaComponent::numColumns; ++column)
        meta.getToggle (column).setToggleState (contents.toggles[(size_t) column], juce::sendNotification);

    block.xSequencer.steps = contents.xSteps;
    block.ySequencer.steps = contents.ySteps;
    pushSteps (slot, 0);
    pushSteps (slot, 1);
    block.setViewMode (contents.viewMode);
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

        if (button == &block.xSequencer.controls.randomButton)
        {
            randomizeXSteps (i);
            return;
        }

        if (button == &block.ySequencer.controls.randomButton)
        {
            randomizeYSteps (i);
            return;
        }
    }
}

void EffectChainController::randomizeXSteps (int slot)
{
    for (auto& step : view.getBlock (slot).xSequencer.steps)
        step = random.nextFloat();

    pushSteps (slot, 0);
}

void EffectChainController::randomizeYSteps (int slot)
{
    for (auto& step : view.getBlock (slot).ySequencer.steps)
        step = random.nextFloat();

    pushSteps (slot, 1);
}

void EffectChainController::pullSteps (int slot)
{
    auto& block = view.getBlock (slot);

    for (int k = 0; k < Torvelle::numSequencerSteps; ++k)
    {
        block.xSequencer.steps[(size_t) k] = processor.getSteps().getValue (slot, 0, k);
        block.ySequencer.steps[(size_t) k] = processor.getSteps().getValue (slot, 1, k);
    }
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

    const auto type = juce::jlimit (0, Torvelle::numEffectTypes - 1, Torvelle::roundHalfEven (typeValues[index]->load()));
    const auto& entry = typeTable->entries[(size_t) type];
    const auto colour = juce::Colour (typeTable->categoryColours[(size_t) entry.category]);
    block.setEffectColour (colour);

    block.xSequencer.playingStep = processor.getSteps().getPlayingStep (index, 0);
    block.ySequencer.playingStep = processor.getSteps().getPlayingStep (index, 1);
    block.xSequencer.active = rawValue (Torvelle::xSeqActive, slot) > 0.5f;
    block.ySequencer.active = rawValue (Torvelle::ySeqActive, slot) > 0.5f;

    meta.getNameLabel().setText (entry.name, juce::dontSendNotification);
    meta.setAccentColour (colour);

    if (mode == EffectBlockComponent::xSequenceMode || mode == EffectBlockComponent::ySequenceMode)
    {
        const auto xAxis = mode == EffectBlockComponent::xSequenceMode;
        auto& sequencer = xAxis ? block.xSequencer : block.ySequencer;
        auto* direction = parameter (xAxis ? Torvelle::xSeqDirection : Torvelle::ySeqDirection, slot);
        sequencer.length = juce::jlimit (2, Torvelle::numSequencerSteps,
                                         Torvelle::roundHalfEven (rawValue (xAxis ? Torvelle::xSeqSteps : Torvelle::ySeqSteps, slot)));
        sequencer.controls.directionButton.setButtonText (direction->getText (direction->getValue(), 512));
    }

    // Edits reach the processor as they are made, so the loaded steps replace nothing unsent.
    if (stepsReplaced)
        pullSteps (slot);
}

void EffectChainController::pushSteps (int slot, int axis)
{
    auto& block = view.getBlock (slot);
    processor.storeSteps (slot, axis, axis == 0 ? block.xSequencer.steps : block.ySequencer.steps);
}
