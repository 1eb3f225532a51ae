#pragma once

#include "core/ParameterLayout.h"
#include "effects/EffectTypeTable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <memory>

class TorvelleAudioProcessor;
class EffectChainView;
class EffectBlockComponent;
class ValueDisplayBinding;
class CyclingButtonParameterBinder;

// Connects the six effect blocks and their strips to the processor: binds their controls to the
// slot parameters, turns the blocks' change messages into parameter writes, moves effects along
// the chain, and every 50 ms brings the views up to date and hands edited steps to the processor.
class EffectChainController : public juce::ChangeListener,
                              public juce::Button::Listener
{
public:
    EffectChainController (EffectChainView& view, TorvelleAudioProcessor& processor);
    ~EffectChainController() override;

    // Called by the main component's 50 ms timer.
    void refresh();

    // Replace all 16 X (or Y) steps of a slot with random values, in the block and the processor.
    void randomizeXSteps (int slot);
    void randomizeYSteps (int slot);

    // Copies the slot's step values from the processor into its block.
    void pullSteps (int slot);

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    // Everything that moves with an effect when it is dragged to another slot.
    struct SlotContents
    {
        float x = 0.0f, y = 0.0f;
        std::array<float, 7> normalisedParameters {}; // the type and the six rate, length and direction settings
        std::array<bool, 3> toggles {};               // bypass, X sequencer on, Y sequencer on
        std::array<float, Torvelle::numSequencerSteps> xSteps {}, ySteps {};
        int viewMode = 0;
    };

    struct SequencerBindings
    {
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rate, length;
        std::unique_ptr<CyclingButtonParameterBinder> direction;
        std::unique_ptr<ValueDisplayBinding> rateDisplay, lengthDisplay;
    };

    juce::String parameterId (Torvelle::SlotParameter parameter, int slot) const;
    juce::RangedAudioParameter* parameter (Torvelle::SlotParameter parameter, int slot) const;
    float rawValue (Torvelle::SlotParameter parameter, int slot) const;
    void setPadValues (int slot, float x, float y);
    void writeWithGesture (juce::RangedAudioParameter& parameter, float normalisedValue);
    // A pad press, drag and release is one touch of X and Y for the host's automation.
    void beginPadGesture (int slot);
    void endPadGesture (int slot);
    // A press on a block that edits its pad or steps, until the release: one action to undo.
    void beginEdit (int slot);
    void endEdit (int slot);
    void learnController (Torvelle::SlotParameter parameter, int slot);
    void forgetController (Torvelle::SlotParameter parameter, int slot);
    void bindSequencer (int slot, bool xAxis, SequencerBindings& bindings);

    void handleBlockMessage (int slot, juce::ChangeBroadcaster* source);
    void handleDrop (int slot);
    void moveEffect (int source, int destination);
    SlotContents readSlot (int slot) const;
    void writeSlot (int slot, const SlotContents& contents);
    void pushSteps (int slot, int axis);
    void refreshSlot (int slot, bool viewModesReplaced, bool stepsReplaced);

    EffectChainView& view;
    TorvelleAudioProcessor& processor;

    std::array<std::atomic<float>*, Torvelle::numSlots> typeValues {};
    std::array<juce::RangedAudioParameter*, Torvelle::numSlots> typeParams {};
    juce::NormalisableRange<float> typeRange;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> typeTable;

    std::bitset<Torvelle::numSlots> padGestures;
    std::bitset<Torvelle::numSlots> edits;

    std::array<std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3>, Torvelle::numSlots> toggleAttachments;
    std::array<SequencerBindings, Torvelle::numSlots> xBindings, yBindings;

    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE (EffectChainController)
};
