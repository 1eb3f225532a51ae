/*
 * Turns clicks on the randomizer panel into random parameter values for the slots that are not
 * locked. The constructor collects each group's parameters, slot by slot, and registers as
 * listener on every button of the view, which must outlive the controller because the destructor
 * removes those listeners. Each click opens one undoable EditHistory action, then either
 * randomizes groups or updates a slot's lock flag. refreshSlotColours tints the slot toggles by
 * effect category and skips toggles whose colour is unchanged. getLockedSlots and setLockedSlots
 * read and restore the lock flags.
 */
#include "RandomizerController.h"

#include "core/TorvelleAudioProcessor.h"
#include "editor/EffectChainController.h"
#include "ui/RandomizerView.h"

namespace
{
using Torvelle::SlotParameter;

// Per-slot parameter ids of each group; the constructor resolves every id once per slot, so a
// group holds numSlots times as many entries as its table.
constexpr SlotParameter xyParameters[] = { Torvelle::xControl, Torvelle::yControl };
constexpr SlotParameter fxParameters[] = { Torvelle::effectType };
constexpr SlotParameter seqParameters[] = { Torvelle::xSeqDivisions, Torvelle::xSeqSteps, Torvelle::xSeqDirection, Torvelle::xSeqActive,
                                            Torvelle::ySeqDivisions, Torvelle::ySeqSteps, Torvelle::ySeqDirection, Torvelle::ySeqActive };
} // namespace

RandomizerController::RandomizerController (TorvelleAudioProcessor& processor, EffectChainController& chain, RandomizerView& viewToUse)
    : history (&processor.getEditHistory()), chainController (&chain), view (&viewToUse)
{
    auto& parameters = processor.getParameterTree();
    // Each entry keeps its slot so randomizeGroup can skip the parameters of locked slots.
    const auto addTo = [&] (Group group, int slot, auto& ids)
    {
        for (const auto id : ids)
            groups[(size_t) group].push_back ({ parameters.getParameter (Torvelle::slotParameterId (slot, id)), slot });
    };

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        // The live effect-type value, read by refreshSlotColours to pick each toggle's category
        // colour.
        typeValues[(size_t) slot] = parameters.getRawParameterValue (Torvelle::slotParameterId (slot, Torvelle::effectType));
        view->getSlotToggle (slot).addListener (this);
        addTo (xy, slot, xyParameters);
        addTo (fx, slot, fxParameters);
        addTo (seq, slot, seqParameters);
    }

    for (int i = 0; i < RandomizerView::numActions; ++i)
        view->getActionButton (i).addListener (this);
}

RandomizerController::~RandomizerController()
{
    // Removes the listeners registered in the constructor; the view must still exist here.
    for (int i = 0; i < RandomizerView::numActions; ++i)
        view->getActionButton (i).removeListener (this);
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        view->getSlotToggle (slot).removeListener (this);
}

void RandomizerController::buttonClicked (juce::Button* button)
{
    // Each button is one action to undo, however many parameters and steps it changes.
    const Torvelle::EditHistory::ScopedAction action (*history);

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
        // A lit toggle means the slot takes part, so the lock flag is the inverse of the toggle
        // state, which the button has already flipped by the time this runs.
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            if (button == &view->getSlotToggle (slot))
                lockedSlots[(size_t) slot] = ! button->getToggleState();
    }
}

void RandomizerController::randomizeGroup (Group group)
{
    // Entries run in slot order, and within a slot in the order of the id table.
    for (const auto& entry : groups[(size_t) group])
    {
        if (lockedSlots[(size_t) entry.slot])
            continue;
        // The gesture around each set lets the host record it as one discrete change.
        entry.parameter->beginChangeGesture();
        // A normalised value in [0, 1), which the parameter maps onto its own range or choices.
        entry.parameter->setValueNotifyingHost (random.nextFloat());
        entry.parameter->endChangeGesture();
    }
}

void RandomizerController::randomizeSequencers()
{
    randomizeGroup (seq);
    // The step patterns come from the chain controller after the sequencer settings are set, and
    // locked slots are skipped here as well.
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        if (lockedSlots[(size_t) slot])
            continue;
        chainController->randomizeXSteps (slot);
        chainController->randomizeYSteps (slot);
    }
}

void RandomizerController::refreshSlotColours()
{
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        // Rounds the stored type to the nearest index, halves to even (2.5 gives 2), and clamps it
        // so that the table lookup stays in range.
        const auto type = juce::jlimit (0, Torvelle::numEffectTypes - 1,
                                        Torvelle::roundHalfEven (typeValues[(size_t) slot]->load()));
        const auto category = typeTable->entries[(size_t) type].category;
        const juce::Colour colour (typeTable->categoryColours[(size_t) category]);
        // Applied at every refresh of the editor: recolouring is not free even when nothing changes.
        if (shownColours[(size_t) slot] == colour.getARGB())
            continue;
        shownColours[(size_t) slot] = colour.getARGB();

        auto& toggle = view->getSlotToggle (slot);
        // Off shows the category colour as text on the palette background; on fills with the
        // category colour and shows black text.
        toggle.setColour (juce::TextButton::buttonColourId, palette->getColour (16));
        toggle.setColour (juce::TextButton::buttonOnColourId, colour);
        toggle.setColour (juce::TextButton::textColourOffId, colour);
        toggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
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
        // The toggle is lit for an unlocked slot; dontSendNotification keeps buttonClicked and its
        // undo action from running.
        view->getSlotToggle ((int) slot).setToggleState (! flags[slot], juce::dontSendNotification);
    }
}
