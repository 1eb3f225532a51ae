#pragma once

#include "BlockPlayHead.h"
#include "EffectChain.h"
#include "LinearRamp.h"
#include "MessageThreadHandOver.h"
#include "MidiControllerMap.h"
#include "ParameterLayout.h"
#include "ProgramPreset.h"
#include "ScopeFeed.h"
#include "effects/EffectTypeTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class TorvelleAudioProcessor : public juce::AudioProcessor
{
public:
    TorvelleAudioProcessor();
    ~TorvelleAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The state document: parameters, step values and preset name, optionally the MIDI map and the view modes.
    std::unique_ptr<juce::XmlElement> createStateXml (bool includeMidiMap, bool includeViewModes);
    void loadStateXml (const juce::XmlElement& xml, bool loadMidiMap, bool loadViewModes);
    void clearSequences();

    // Presets (message thread).
    void loadStartupPreset (const juce::String& factoryName);
    // Both write the state under a name; on failure the file named says why and the preset name
    // stays as it was.
    juce::Result saveStateAsDefault();
    juce::Result savePreset (const juce::String& name);
    juce::File getUserDefaultFile() const;
    juce::StringArray scanPresetNames() const;
    void loadPresetFile (const juce::File& file);
    juce::StringArray scanMidiPresets() const;
    juce::File getMidiPresetFile (int index) const;
    // Lists the MIDI folder's presets and reads each into what a program change applies. Runs at
    // construction; call again only while the audio thread does not process.
    void loadMidiPresets();
    // The name of the preset or state last loaded, including one that a program change applied on
    // the audio thread (message thread).
    const juce::String& getPresetName();
    // Message thread: finishes a program change the audio thread applied, with what only the
    // message thread may touch: the preset's name and the view modes. A timer of the processor
    // calls it too, so it happens with or without an editor.
    void finishProgramChange();

    // Message thread: replaces a sequencer's 16 step values with an edit from the editor, at once,
    // so that no edit waits for a refresh that may never come (the editor closing, the host saving).
    void storeSteps (int slot, int axis, const std::array<float, Torvelle::numSequencerSteps>& values);
    // Message thread: what a slot's block shows, saved with the host state.
    void setViewMode (int slot, int mode);
    // Message thread: tells the host that the saved state changed outside the parameters (steps,
    // view modes, the MIDI map, the preset name), so that it knows the session has unsaved changes.
    void notifyStateChangedOutsideParameters();

    using StepRow = std::array<std::atomic<float>, Torvelle::numSequencerSteps>;

    juce::AudioProcessorValueTreeState parameters;
    // The identifiers of every slot's parameters: slotParameterIds[parameter][slot].
    std::array<juce::StringArray, Torvelle::numSlotParameters> slotParameterIds;

    std::atomic<float>* inputAmpValue = nullptr;
    Torvelle::LinearRamp inputGain { 1.0f };
    juce::AudioBuffer<float> inputGainRamp;
    std::atomic<float>* outputAmpValue = nullptr;
    Torvelle::LinearRamp outputGain { 1.0f };
    juce::AudioBuffer<float> outputGainRamp;
    std::atomic<float>* dryWetValue = nullptr;
    Torvelle::LinearRamp mix { 1.0f };
    juce::AudioBuffer<float> mixRamp;
    juce::AudioBuffer<float> dryBuffer;
    std::unique_ptr<Torvelle::EffectChain> chain;
    std::array<StepRow, Torvelle::numSlots> stepValuesX {};
    std::array<StepRow, Torvelle::numSlots> stepValuesY {};

    struct DcBlocker
    {
        float previousInput = 0.0f, previousOutput = 0.0f, coefficient = 0.0f;
    };
    std::array<DcBlocker, 2> dcBlockers {};

    std::array<std::atomic<int>, Torvelle::numSlots> currentStepX {};
    std::array<std::atomic<int>, Torvelle::numSlots> currentStepY {};
    juce::String presetName { "INIT" };
    juce::StringArray midiPresetNames;
    std::vector<Torvelle::ProgramPreset> midiPresets;
    Torvelle::MidiControllerMap midiMap;
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> effectTypes;
    std::atomic<bool> sequenceValuesChanged { false };
    std::array<int, Torvelle::numSlots> viewModes {};
    bool viewModesChanged = false;
    std::array<bool, Torvelle::numSlots> randomizerLocks {};
    // The output samples for the editor's scope.
    Torvelle::ScopeFeed scope;
    double currentSampleRate = 44100.0;
    int currentBlockSize = 512;
    std::unique_ptr<juce::PropertiesFile> settings;

private:
    static BusesProperties stereoBuses();
    void processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, juce::AudioPlayHead* currentPlayHead);
    void applyInputGain (juce::AudioBuffer<float>& buffer, int numChannels);
    void handleProgramChange (const juce::MidiBuffer& midi);
    void applyProgramPreset (int program);
    void applyPreset (const juce::XmlElement& xml);
    // Starts every effect, the DC blockers and the gain glides afresh, as a preset load does, without
    // resizing anything: safe on the audio thread.
    void restartSignalPath() noexcept;
    juce::Result saveStateAs (const juce::String& name, const juce::File& file);
    void publishPlayingSteps();
    void processChain (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* currentPlayHead);
    void blockDc (juce::AudioBuffer<float>& buffer, int numChannels);
    void restartOverflowedDcBlockers (juce::AudioBuffer<float>& buffer);
    // Runs both DC blockers over n samples and hands each output pair to write (i, left, right).
    template <typename Write>
    void runDcBlockers (const float* left, const float* right, int n, Write&& write);
    void blockDcAndMix (juce::AudioBuffer<float>& buffer, int numChannels);
    void mixRamped (juce::AudioBuffer<float>& buffer, int numChannels);

    juce::MidiBuffer emptyMidi;
    Torvelle::BlockPlayHead blockPlayHead;
    // The MIDI preset the audio thread applied and the message thread has yet to finish, or -1.
    std::atomic<int> programChangePending { -1 };
    // Finishes program changes on the message thread whether or not an editor is open.
    Torvelle::MessageThreadHandOver programChangeHandOver { [this] { finishProgramChange(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvelleAudioProcessor)
};
