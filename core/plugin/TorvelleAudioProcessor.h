#pragma once

#include "BlockPlayHead.h"
#include "EditHistory.h"
#include "LastPreset.h"
#include "MidiControllerMap.h"
#include "PluginState.h"
#include "PresetLibrary.h"
#include "ProgramChangeOrigin.h"
#include "core/engine/BlockViewModes.h"
#include "core/engine/EffectChain.h"
#include "core/engine/MessageThreadHandOver.h"
#include "core/engine/OutputStage.h"
#include "core/engine/ParameterLayout.h"
#include "core/engine/ScopeFeed.h"
#include "core/engine/StepStore.h"
#include "effects/EffectTypeTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <utility>

namespace Torvelle
{
// The plug-in as the host sees it: buses, parameters, MIDI, the saved state and the editor. The
// sound comes from the chain between the output stage's two halves; the state document, the preset
// files and the step values are classes of their own, which this one ties together.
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
    // Both write the state under a name; on failure the result says why and the preset name
    // stays as it was.
    juce::Result saveStateAsDefault();
    juce::Result savePreset (const juce::String& name);
    void loadPresetFile (const juce::File& file);
    // Reads the MIDI folder's presets again. Call only while the audio thread does not process.
    void loadMidiPresets();
    Torvelle::PresetLibrary& getPresetLibrary() noexcept { return presets; }
    // The name of the preset or state last loaded, including one that a program change applied on
    // the audio thread and the message thread has yet to finish. Any thread; changes nothing.
    juce::String getPresetName() const;
    void setPresetName (const juce::String& name) { lastPreset.setName (name); }
    // Finishes a program change the audio thread applied, with what the audio thread leaves to
    // others: the preset's name, the view modes, the host's notice and, on the message thread, the
    // undo step. A timer of the processor calls it too, so it happens with or without an editor.
    void finishProgramChange();
    // Whether the parameters or the step values differ from the preset or state last loaded or
    // saved, so that the header can mark the name. Not part of the saved state. Any thread.
    bool differsFromLastPreset() const;

    // Message thread: replaces a sequencer's step values with an edit from the editor, at once,
    // so that no edit waits for a refresh that may never come (the editor closing, the host saving).
    void storeSteps (int slot, int axis, const Torvelle::StepStore::Row& values);
    // Message thread: what a slot's block shows, saved with the host state.
    void setViewMode (int slot, int mode);
    // Message thread: tells the host that the saved state changed outside the parameters (steps,
    // view modes, the MIDI map, the preset name), so that it knows the session has unsaved changes.
    void notifyStateChangedOutsideParameters();

    // The editor's undo history (message thread). Loads of preset files and program changes record
    // themselves; the editor records its own actions.
    Torvelle::EditHistory& getEditHistory() noexcept { return history; }
    // Message thread: undo and redo for the user. A program change still to be finished is
    // finished first, so that it is a step of its own and the first undo takes it back whole.
    bool undo();
    bool redo();

    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    Torvelle::EffectChain& getChain() noexcept { return *chain; }
    Torvelle::StepStore& getSteps() noexcept { return steps; }
    Torvelle::BlockViewModes& getViewModes() noexcept { return viewModes; }
    Torvelle::MidiControllerMap& getMidiMap() noexcept { return midiMap; }
    Torvelle::ScopeFeed& getScopeFeed() noexcept { return scope; }
    const Torvelle::OutputStage& getOutputStage() const noexcept { return outputStage; }
    const Torvelle::EffectTypeTable& getEffectTypes() const noexcept { return *effectTypes; }
    // The slots the randomizer leaves alone, as the editor's toggles set them (message thread).
    std::array<bool, Torvelle::numSlots>& getRandomizerLocks() noexcept { return randomizerLocks; }
    // The user's settings file, or nullptr when it could not be opened.
    juce::PropertiesFile* getSettings() noexcept { return settings.get(); }
    // Puts another settings file in place of the user's and returns the one it replaces, so that a
    // picture of the editor can be drawn without writing to the user's settings.
    std::unique_ptr<juce::PropertiesFile> replaceSettings (std::unique_ptr<juce::PropertiesFile> replacement) noexcept
    {
        return std::exchange (settings, std::move (replacement));
    }
    // The sample rate the engine runs at: the host's last valid one.
    double getEngineSampleRate() const noexcept { return currentSampleRate; }

private:
    static BusesProperties stereoBuses();
    void processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, juce::AudioPlayHead* currentPlayHead);
    void handleProgramChange (const juce::MidiBuffer& midi);
    void applyProgramPreset (int program);
    void applyPreset (const juce::XmlElement& xml);
    // Starts every effect, the DC blockers and the gain glides afresh, as a preset load does, without
    // resizing anything: safe on the audio thread.
    void restartSignalPath() noexcept;
    juce::Result saveStateAs (const Torvelle::PresetLibrary::Target& target);
    // Hands every parameter's normalised value, then every step value, to visit.
    template <typename Visit>
    void visitPresetValues (Visit&& visit) const
    {
        for (const auto* parameter : getParameters())
            visit (parameter->getValue());
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
                for (const float value : steps.getRow (slot, axis))
                    visit (value);
    }
    // Remembers the present values as those of the preset or state with that name.
    void rememberAsLastPreset (const juce::String& name);
    void captureEditableState (Torvelle::EditableState& into) const;
    void restoreEditableState (const Torvelle::EditableState& target, const Torvelle::EditableState& reference);

    juce::AudioProcessorValueTreeState parameters;
    std::atomic<float>* inputAmpValue = nullptr;
    std::atomic<float>* outputAmpValue = nullptr;
    std::atomic<float>* dryWetValue = nullptr;

    std::unique_ptr<Torvelle::EffectChain> chain;
    Torvelle::OutputStage outputStage;
    Torvelle::StepStore steps;
    Torvelle::BlockViewModes viewModes;
    Torvelle::MidiControllerMap midiMap;
    Torvelle::PluginState state { parameters, steps, midiMap, viewModes };
    Torvelle::PresetLibrary presets;
    // Its values are in visitPresetValues' order.
    Torvelle::LastPreset lastPreset;
    std::array<bool, Torvelle::numSlots> randomizerLocks {};
    juce::SharedResourcePointer<Torvelle::EffectTypeTable> effectTypes;
    // The output samples for the editor's scope.
    Torvelle::ScopeFeed scope;
    std::unique_ptr<juce::PropertiesFile> settings;

    double currentSampleRate = 44100.0;
    int currentBlockSize = 512;
    juce::MidiBuffer emptyMidi;
    Torvelle::BlockPlayHead blockPlayHead;
    // The MIDI preset the audio thread applied and the message thread has yet to finish, or -1.
    // Set by the audio thread, taken by the message thread.
    std::atomic<int> programChangePending { -1 };
    // Made once the parameters exist.
    std::unique_ptr<Torvelle::ProgramChangeOrigin> programChangeOrigin;
    Torvelle::EditHistory history { *this, [this] (auto& into) { captureEditableState (into); },
                                    [this] (const auto& target, const auto& reference) { restoreEditableState (target, reference); } };
    // Finishes program changes on the message thread whether or not an editor is open.
    Torvelle::MessageThreadHandOver programChangeHandOver { [this] { finishProgramChange(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvelleAudioProcessor)
};
} // namespace Torvelle
