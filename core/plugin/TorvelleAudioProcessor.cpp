#include "TorvelleAudioProcessor.h"

#include "HostParameters.h"
#include "core/engine/FiniteSignal.h"
#include "core/engine/PluginIdentity.h"
#include "core/engine/PresetStore.h"
#include "core/engine/SettingsFile.h"
#include "core/engine/StateDocument.h"
#include "editor/TorvelleAudioProcessorEditor.h"

#include <optional>

namespace Torvelle
{
juce::AudioProcessor::BusesProperties TorvelleAudioProcessor::stereoBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TorvelleAudioProcessor::TorvelleAudioProcessor()
    : juce::AudioProcessor (stereoBuses()),
      parameters (*this, nullptr)
{

    std::array<SlotParameterValues, numSlots> slotValues;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        for (int p = 0; p < numSlotParameters; ++p)
        {
            const auto parameter = (SlotParameter) p;
            const auto id = slotParameterId (slot, parameter);
            parameters.createAndAddParameter (createParameter (slotParameterDefinitions[(size_t) p], id, slotParameterName (slot, parameter)));
            slotValues[(size_t) slot].controls[(size_t) p] = parameters.getRawParameterValue (id);
        }
    }

    for (const auto& definition : globalParameterDefinitions)
        parameters.createAndAddParameter (createParameter (definition, definition.id, definition.name));

    inputAmpValue = parameters.getRawParameterValue (globalParameterDefinitions[inputAmp].id);
    outputAmpValue = parameters.getRawParameterValue (globalParameterDefinitions[outputAmp].id);
    dryWetValue = parameters.getRawParameterValue (globalParameterDefinitions[dryWet].id);

    parameters.state = juce::ValueTree (identity::productName);

    chain = std::make_unique<EffectChain> (slotValues, steps, viewModes);
    programChangeOrigin = std::make_unique<ProgramChangeOrigin> (getParameters().size());
    // The framework's LV2 client reports the position only in blocks where the host sent one.
    blockPlayHead.setCarriesPositionForward (wrapperType == wrapperType_LV2);

    presetStore::createFolders();
    settings = settingsFile::open();
    loadMidiPresets();
    loadStartupPreset (presetStore::startupPresetName);
    rememberAsLastPreset (lastPreset.getName());
}

TorvelleAudioProcessor::~TorvelleAudioProcessor()
{
    if (settings != nullptr)
        settings->saveIfNeeded();
    settings.reset();
}

const juce::String TorvelleAudioProcessor::getName() const
{
    return Torvelle::identity::productName;
}

bool TorvelleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TorvelleAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate of 0, below 0 or not a number would give infinite increments everywhere: keep the last good one.
    const double sampleRate = std::isfinite (newSampleRate) && newSampleRate > 0.0 ? newSampleRate : currentSampleRate;
    const int maximumBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    currentSampleRate = sampleRate;
    currentBlockSize = maximumBlockSize;

    chain->prepare (sampleRate, maximumBlockSize);
    outputStage.prepare (sampleRate, maximumBlockSize);
}

void TorvelleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Most hosts already flush denormals, and writing the floating-point control register at every
    // block is slow: it is written only when the host left denormals on.
    std::optional<juce::ScopedNoDenormals> noDenormals;
    if (! juce::FloatVectorOperations::areDenormalsDisabled())
        noDenormals.emplace();
    const Torvelle::EditHistory::ScopedAudioProcessing audioBlock (history);

    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Without a prepare, or with fewer than two channels, there is nothing safe to do: pass through.
    if (buffer.getNumChannels() < 2 || ! outputStage.isPrepared())
        return;

    // A NaN or infinite input sample counts as silence, so that no filter or delay can keep it.
    for (int channel = 0; channel < 2; ++channel)
        Torvelle::silenceNonFinite (buffer.getWritePointer (channel), numSamples);

    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead != nullptr)
        blockPlayHead.readFrom (*hostPlayHead, numSamples, currentSampleRate);

    // A host block larger than announced is cut into pieces the effects were prepared for,
    // each seeing the play head moved on by the samples before it.
    int start = 0;
    do
    {
        const int length = juce::jmin (currentBlockSize, numSamples - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, length);
        blockPlayHead.setOffset (start);
        processPiece (piece, start == 0 ? midi : emptyMidi, hostPlayHead != nullptr ? &blockPlayHead : nullptr);
        start += length;
    } while (start < numSamples);
}

void TorvelleAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, juce::AudioPlayHead* currentPlayHead)
{
    outputStage.applyInputGain (buffer, inputAmpValue->load());
    handleProgramChange (midi);
    midiMap.processMidi (midi, parameters);
    chain->publishPlayingSteps();
    chain->process (buffer, currentPlayHead);
    outputStage.blockDcAndMix (buffer, outputAmpValue->load(), dryWetValue->load());
    scope.push (buffer.getReadPointer (0), buffer.getNumSamples());
}

void TorvelleAudioProcessor::handleProgramChange (const juce::MidiBuffer& midi)
{
    int program = -1;
    for (const auto event : midi)
        if (event.numBytes >= 2 && (event.data[0] & 0xf0) == 0xc0)
            program = event.data[1];

    if (program >= 0)
        applyProgramPreset (program);
}

void TorvelleAudioProcessor::applyProgramPreset (int program)
{
    const auto* preset = presets.findProgram (program);
    if (preset == nullptr || ! preset->isState)
        return;

    // Of several changes before the message thread finishes them, undo goes back to before the first.
    if (programChangePending.load() < 0)
        programChangeOrigin->capture (getParameters(), steps);

    if (preset->hasParameters)
    {
        const auto& allParameters = getParameters();
        for (int i = 0; i < allParameters.size() && i < (int) preset->parameterValues.size(); ++i)
        {
            const float value = preset->parameterValues[(size_t) i];
            if (allParameters[i]->getValue() != value)
                allParameters[i]->setValueNotifyingHost (value);
        }
    }

    if (preset->hasSequences)
    {
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
                steps.setRow (slot, axis, preset->stepValues[(size_t) slot][(size_t) axis]);
        steps.markReplaced();
    }

    // A preset starts its effects afresh, as loading it from the header does.
    restartSignalPath();

    // The name is a string and the view modes belong to the message thread: it finishes the change.
    programChangePending.store (program);
}

void TorvelleAudioProcessor::restartSignalPath() noexcept
{
    chain->restartEffects();
    outputStage.restart();
}

void TorvelleAudioProcessor::finishProgramChange()
{
    if (programChangePending.load() < 0)
        return;

    // Read before the pending change is taken: from then on the audio thread may write it again.
    Torvelle::EditableState before;
    programChangeOrigin->copyTo (before);
    before.viewModes = viewModes.getAll();
    lastPreset.read (before.presetName, before.lastPresetValues);

    const int program = programChangePending.exchange (-1);
    const auto* preset = presets.findProgram (program);
    if (preset == nullptr)
        return;

    viewModes.replaceAll ({});
    rememberAsLastPreset (preset->hasName ? preset->name : before.presetName);
    notifyStateChangedOutsideParameters();
    history.recordApart (before);
}

bool TorvelleAudioProcessor::differsFromLastPreset() const
{
    return lastPreset.differsFrom ([this] (auto&& visit) { visitPresetValues (visit); });
}

void TorvelleAudioProcessor::rememberAsLastPreset (const juce::String& name)
{
    std::vector<float> values;
    visitPresetValues ([&values] (float value) { values.push_back (value); });
    lastPreset.remember (name, std::move (values));
}

void TorvelleAudioProcessor::captureEditableState (Torvelle::EditableState& into) const
{
    const auto& allParameters = getParameters();
    into.parameters.resize ((size_t) allParameters.size());
    for (size_t i = 0; i < into.parameters.size(); ++i)
        into.parameters[i] = allParameters[(int) i]->getValue();

    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
            into.steps[(size_t) slot][(size_t) axis] = steps.getRow (slot, axis);
    into.viewModes = viewModes.getAll();
    lastPreset.read (into.presetName, into.lastPresetValues);
}

void TorvelleAudioProcessor::restoreEditableState (const Torvelle::EditableState& target, const Torvelle::EditableState& reference)
{
    // Only what the action changed goes back, so that an undo leaves alone what automation moved since.
    const auto& allParameters = getParameters();
    for (size_t i = 0; i < target.parameters.size() && i < reference.parameters.size() && (int) i < allParameters.size(); ++i)
    {
        if (target.parameters[i] == reference.parameters[i])
            continue;
        auto* parameter = allParameters[(int) i];
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (target.parameters[i]);
        parameter->endChangeGesture();
    }

    bool stepsRestored = false;
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        for (int axis = 0; axis < Torvelle::StepStore::numAxes; ++axis)
        {
            const auto& row = target.steps[(size_t) slot][(size_t) axis];
            if (row != reference.steps[(size_t) slot][(size_t) axis])
            {
                steps.setRow (slot, axis, row);
                stepsRestored = true;
            }
        }
    }
    if (stepsRestored)
        steps.markReplaced();

    if (target.viewModes != reference.viewModes)
    {
        auto modes = viewModes.getAll();
        for (size_t slot = 0; slot < modes.size(); ++slot)
            if (target.viewModes[slot] != reference.viewModes[slot])
                modes[slot] = target.viewModes[slot];
        viewModes.replaceAll (modes);
    }

    if (target.presetName != reference.presetName)
        lastPreset.setName (target.presetName);
    if (target.lastPresetValues != reference.lastPresetValues)
        lastPreset.setValues (target.lastPresetValues);

    notifyStateChangedOutsideParameters();
}

juce::String TorvelleAudioProcessor::getPresetName() const
{
    // A host may save its state between the audio thread's change and the message thread's finish.
    if (const auto* preset = presets.findProgram (programChangePending.load()); preset != nullptr && preset->hasName)
        return preset->name;
    return lastPreset.getName();
}

bool TorvelleAudioProcessor::undo()
{
    finishProgramChange();
    return history.undo();
}

bool TorvelleAudioProcessor::redo()
{
    finishProgramChange();
    return history.redo();
}

void TorvelleAudioProcessor::storeSteps (int slot, int axis, const Torvelle::StepStore::Row& values)
{
    if (! juce::isPositiveAndBelow (slot, Torvelle::numSlots) || ! juce::isPositiveAndBelow (axis, Torvelle::StepStore::numAxes))
        return;

    const Torvelle::EditHistory::ScopedAction action (history);
    steps.setRow (slot, axis, values);
    notifyStateChangedOutsideParameters();
}

void TorvelleAudioProcessor::setViewMode (int slot, int mode)
{
    const Torvelle::EditHistory::ScopedAction action (history);
    if (viewModes.set (slot, mode))
        notifyStateChangedOutsideParameters();
}

void TorvelleAudioProcessor::notifyStateChangedOutsideParameters()
{
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

juce::AudioProcessorEditor* TorvelleAudioProcessor::createEditor()
{
    return new TorvelleAudioProcessorEditor (*this);
}

void TorvelleAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    Torvelle::stateDocument::writeDataBlock (*createStateXml (true, true), destination);
}

void TorvelleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = Torvelle::stateDocument::readDataBlock (data, sizeInBytes))
    {
        loadStateXml (*xml, true, true);
        // What the history would undo were edits of the state the host has just replaced.
        history.clear();
    }
}

std::unique_ptr<juce::XmlElement> TorvelleAudioProcessor::createStateXml (bool includeMidiMap, bool includeViewModes)
{
    return state.createXml (getPresetName(), includeMidiMap, includeViewModes);
}

void TorvelleAudioProcessor::loadStateXml (const juce::XmlElement& xml, bool loadMidiMap, bool loadViewModes)
{
    // A program change the message thread has yet to finish is older than this load.
    if (xml.hasTagName (Torvelle::stateDocument::rootTag))
        finishProgramChange();
    auto name = lastPreset.getName();
    if (state.load (xml, name, loadMidiMap, loadViewModes))
        rememberAsLastPreset (name);
}

void TorvelleAudioProcessor::clearSequences()
{
    steps.clear();
    steps.markReplaced();
}

void TorvelleAudioProcessor::loadStartupPreset (const juce::String& factoryName)
{
    if (const auto xml = presets.readStartupDocument (factoryName))
        loadStateXml (*xml, false, false);
}

juce::Result TorvelleAudioProcessor::saveStateAsDefault()
{
    return saveStateAs (presets.userDefaultTarget());
}

juce::Result TorvelleAudioProcessor::savePreset (const juce::String& name)
{
    Torvelle::PresetLibrary::Target target;
    if (const auto named = presets.presetTarget (name, target); named.failed())
        return named;
    return saveStateAs (target);
}

juce::Result TorvelleAudioProcessor::saveStateAs (const Torvelle::PresetLibrary::Target& target)
{
    // The state is copied here, between two blocks' worth of parameter reads, without stopping the
    // audio: a save during playback must not be heard.
    const auto written = presets.save (*createStateXml (false, false), target);
    // A header showing a name that no file holds would be a lie: the name changes only on success.
    if (written.wasOk())
    {
        rememberAsLastPreset (target.name);
        notifyStateChangedOutsideParameters();
    }
    return written;
}

void TorvelleAudioProcessor::loadMidiPresets()
{
    programChangePending.store (-1);
    presets.loadMidiPresets (getParameters());
}

void TorvelleAudioProcessor::applyPreset (const juce::XmlElement& xml)
{
    loadStateXml (xml, false, false);
    prepareToPlay (currentSampleRate, currentBlockSize);
    viewModes.replaceAll ({});
}

void TorvelleAudioProcessor::loadPresetFile (const juce::File& file)
{
    if (const auto xml = Torvelle::presetStore::readDocument (file))
    {
        const Torvelle::EditHistory::ScopedAction action (history);
        suspendProcessing (true);
        applyPreset (*xml);
        suspendProcessing (false);
        notifyStateChangedOutsideParameters();
    }
}
} // namespace Torvelle

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Torvelle::TorvelleAudioProcessor();
}
