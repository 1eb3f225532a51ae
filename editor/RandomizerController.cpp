/*
 * Draws random values for three groups of slot controls (X/Y positions, effect types, sequencer
 * settings) and new sequencer steps, skipping locked slots. The constructor builds one list of
 * parameter-and-slot entries per group and listens to the view's action buttons and slot toggles.
 * The destructor stops listening, so the view must outlive the controller. Each click runs inside
 * one edit-history action. A toggle shown on means its slot is unlocked.
 */
#include "RandomizerController.h"

#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/EffectChainController.h"
#include "ui/RandomizerView.h"

namespace Torvelle
{
namespace
{

// The role of the controls each group's action draws, by group.
constexpr SlotControlRole groupRoles[] = { randomizedWithPosition, randomizedWithType,
                                                     randomizedWithSteps };

// A slot's controls with the role, in the order they are drawn: those of no axis, then X's, then
// Y's, each sequencer's switch after its settings, so that a sequencer switched on never plays a
// block with the settings it is leaving.
std::vector<SlotParameter> controlsDrawnAs (SlotControlRole role)
{
    // The row index becomes the SlotParameter, so the definition table's rows must stay in the
    // enum's order.
    std::vector<SlotParameter> controls;
    for (const int axis : { noAxis, 0, 1 })
        for (const bool switches : { false, true })
            for (size_t row = 0; row < slotParameterDefinitions.size(); ++row)
            {
                const auto& definition = slotParameterDefinitions[row];
                if (definition.has (role) && definition.axis == axis && definition.isSwitch() == switches)
                    controls.push_back ((SlotParameter) row);
            }
    return controls;
}
} // namespace

RandomizerController::RandomizerController (TorvelleAudioProcessor& processor, EffectChainController& chain, RandomizerView& viewToUse)
    : history (&processor.getEditHistory()), chainController (&chain), view (&viewToUse)
{
    auto& parameters = processor.getParameterTree();
    for (size_t group = 0; group < groups.size(); ++group)
    {
        // groupRoles is indexed by group, so its order must match the Group enum: xy, fx, seq.
        // Entries run slot by slot, so a group finishes one slot before touching the next.
        const auto controls = controlsDrawnAs (groupRoles[group]);
        for (int slot = 0; slot < numSlots; ++slot)
            for (const auto control : controls)
                groups[group].push_back ({ parameters.getParameter (slotParameterId (slot, control)), slot });
    }

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Kept so refreshSlotColours can read each slot's type on every tick without looking the
        // parameter up by ID.
        typeValues[(size_t) slot] = parameters.getRawParameterValue (slotParameterId (slot, effectType));
        view->getSlotToggle (slot).addListener (this);
    }

    for (int i = 0; i < RandomizerView::numActions; ++i)
        view->getActionButton (i).addListener (this);
}

RandomizerController::~RandomizerController()
{
    for (int i = 0; i < RandomizerView::numActions; ++i)
        view->getActionButton (i).removeListener (this);
    for (int slot = 0; slot < numSlots; ++slot)
        view->getSlotToggle (slot).removeListener (this);
}

void RandomizerController::buttonClicked (juce::Button* button)
{
    // Each button is one action to undo, however many parameters and steps it changes.
    const EditHistory::ScopedAction action (*history);

    // Action buttons 0 to 3 are positions, types, sequencers and all three; any other button is
    // taken to be a slot toggle.
    if (button == &view->getActionButton (0))
    {
        randomizeGroup (xy);
    }
    else if (button == &view->getActionButton (1))
    {
        randomizeGroup (fx);
    }
    else if (button == &view->getActionButton (2))
    {
        randomizeSequencers();
    }
    else if (button == &view->getActionButton (3))
    {
        // Types first, so that X and Y land on the new effects.
        randomizeGroup (fx);
        randomizeGroup (xy);
        randomizeSequencers();
    }
    else
    {
        for (int slot = 0; slot < numSlots; ++slot)
            if (button == &view->getSlotToggle (slot))
                lockedSlots[(size_t) slot] = ! button->getToggleState();
    }
}

void RandomizerController::randomizeGroup (Group group)
{
    for (const auto& entry : groups[(size_t) group])
    {
        // A locked slot keeps every control of this group.
        if (lockedSlots[(size_t) entry.slot])
            continue;
        entry.parameter->beginChangeGesture();
        // A normalised draw from [0, 1); each parameter maps it onto its own range, so switches,
        // type choices and continuous controls take the same call.
        entry.parameter->setValueNotifyingHost (random.nextFloat());
        entry.parameter->endChangeGesture();
    }
}

void RandomizerController::randomizeSequencers()
{
    // Steps are not parameters, so the lock is checked again for the step draws that follow the
    // settings.
    randomizeGroup (seq);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        if (lockedSlots[(size_t) slot])
            continue;
        for (int axis = 0; axis < StepStore::numAxes; ++axis)
            chainController->randomizeSteps (slot, axis);
    }
}

void RandomizerController::refreshSlotColours()
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // The raw value becomes a type index whose category picks the colour; two slots with types
        // of one category show the same colour.
        const auto type = effectTypeIndex (typeValues[(size_t) slot]->load());
        const auto category = typeTable->entries[(size_t) type].category;
        const juce::Colour colour (typeTable->categoryColours[(size_t) category]);
        // Applied at every refresh of the editor: recolouring is not free even when nothing changes.
        if (shownColours[(size_t) slot] == colour.getARGB())
            continue;
        shownColours[(size_t) slot] = colour.getARGB();

        auto& toggle = view->getSlotToggle (slot);
        // Off, the toggle has the randomizer colour with category-coloured text; on, it is filled
        // with the category colour.
        toggle.setColour (juce::TextButton::buttonColourId, palette->getColour (ColourPalette::randomizerButton));
        toggle.setColour (juce::TextButton::buttonOnColourId, colour);
        toggle.setColour (juce::TextButton::textColourOffId, colour);
        toggle.setColour (juce::TextButton::textColourOnId, palette->getColour (ColourPalette::textOnColour));
    }
}

RandomizerController::LockFlags RandomizerController::getLockedSlots() const
{
    LockFlags flags {};
    for (size_t slot = 0; slot < flags.size(); ++slot)
        flags[slot] = lockedSlots[slot];
    return flags;
}

void RandomizerController::setLockedSlots (const LockFlags& flags)
{
    for (size_t slot = 0; slot < flags.size(); ++slot)
    {
        lockedSlots[slot] = flags[slot];
        // Without notification buttonClicked is not called back, so restoring flags opens no
        // edit-history action.
        view->getSlotToggle ((int) slot).setToggleState (! flags[slot], juce::dontSendNotification);
    }
}
} // namespace Torvelle
