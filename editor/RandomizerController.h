#pragma once

#include "core/engine/ParameterLayout.h"
#include "effects/EffectTypeTable.h"
#include "ui/ColourPalette.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <vector>

namespace Torvelle
{
class EffectChainController;
class RandomizerView;
class TorvelleAudioProcessor;
class EditHistory;

// Draws new X/Y positions, effect types and sequencer settings for the slots the user leaves
// unlocked. Every change goes through the host as its own begin/set/end gesture, like one the user
// made; the slot toggles choose the slots and take their effects' category colours.
class RandomizerController : public juce::Button::Listener
{
public:
    enum Group
    {
        xy = 0,
        fx = 1,
        seq = 2
    };

    using LockFlags = std::array<bool, numSlots>;

    RandomizerController (TorvelleAudioProcessor& processor, EffectChainController& chainController, RandomizerView& view);
    ~RandomizerController() override;

    void buttonClicked (juce::Button* button) override;

    void randomizeGroup (Group group);
    // The sequencer settings, then all the X and Y steps of every unlocked slot.
    void randomizeSequencers();
    // Called by the main component's timer: each slot toggle in its effect's category colour.
    void refreshSlotColours();

    LockFlags getLockedSlots() const;
    // Sets the flags and shows every unlocked slot's toggle as on, without notification.
    void setLockedSlots (const LockFlags& flags);

private:
    struct Entry
    {
        juce::RangedAudioParameter* parameter;
        int slot;
    };

    juce::SharedResourcePointer<EffectTypeTable> typeTable;
    juce::SharedResourcePointer<ColourPalette> palette;
    EditHistory* history;
    EffectChainController* chainController;
    RandomizerView* view;
    std::array<std::vector<Entry>, 3> groups;
    std::bitset<numSlots> lockedSlots;
    // The category colour each slot toggle shows; 0 before the first refresh.
    std::array<juce::uint32, numSlots> shownColours {};
    juce::Random random;
    std::array<std::atomic<float>*, numSlots> typeValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizerController)
};
} // namespace Torvelle
