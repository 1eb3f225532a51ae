#pragma once

#include "core/engine/ParameterLayout.h"
#include "core/engine/StepStore.h"
#include "effects/EffectTypeTable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <memory>

namespace Torvelle
{
class TorvelleAudioProcessor;
class EffectChainView;
class EffectBlockComponent;
class ValueDisplayBinding;
class CyclingButtonParameterBinder;

// Connects the six effect blocks and their strips to the processor: binds their controls to the
// slot parameters, turns what the blocks report into parameter writes and the chain's edits
// (moving an effect, drawing steps), and every 50 ms brings the views up to date and hands edited
// steps to the processor.
class EffectChainController : public juce::Button::Listener
{
public:
    EffectChainController (EffectChainView& view, TorvelleAudioProcessor& processor);
    ~EffectChainController() override;

    // Called by the main component's 50 ms timer.
    void refresh();

    // Draws all the steps of one axis of a slot anew, in the processor and at once in the block.
    void randomizeSteps (int slot, int axis);

    // Copies the slot's step values from the processor into its block.
    void pullSteps (int slot);

    void buttonClicked (juce::Button* button) override;

private:
    struct SequencerBindings
    {
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rate, length;
        std::unique_ptr<CyclingButtonParameterBinder> direction;
        std::unique_ptr<ValueDisplayBinding> rateDisplay, lengthDisplay;
    };

    juce::String parameterId (SlotParameter parameter, int slot) const;
    juce::RangedAudioParameter* parameter (SlotParameter parameter, int slot) const;
    float rawValue (SlotParameter parameter, int slot) const;
    void setPadValues (int slot, float x, float y);
    // A pad press, drag and release is one touch of X and Y for the host's automation.
    void beginPadGesture (int slot);
    void endPadGesture (int slot);
    // A press on a block that edits its pad or steps, until the release: one action to undo.
    void beginEdit (int slot);
    void endEdit (int slot);
    void learnController (SlotParameter parameter, int slot);
    void forgetController (SlotParameter parameter, int slot);
    void bindSequencer (int slot, int axis);
    // Points the callbacks of a slot's block and its views at this controller, or clears them.
    void connectBlock (int slot);
    void disconnectBlock (int slot);

    void handleDrop (int slot, const juce::var& description, juce::Component* source);
    void moveEffect (int source, int destination);
    void pushSteps (int slot, int axis);
    void refreshSlot (int slot, bool viewModesReplaced, bool stepsReplaced);

    EffectChainView& view;
    TorvelleAudioProcessor& processor;

    std::array<std::atomic<float>*, numSlots> typeValues {};
    juce::SharedResourcePointer<EffectTypeTable> typeTable;

    std::bitset<numSlots> padGestures;
    std::bitset<numSlots> edits;

    std::array<std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3>, numSlots> toggleAttachments;
    std::array<std::array<SequencerBindings, StepStore::numAxes>, numSlots> sequencerBindings;

    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE (EffectChainController)
};
} // namespace Torvelle
