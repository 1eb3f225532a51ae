/*
 * Runs stereo audio through a chain of effect slots, between a smoothed input gain and an output
 * stage that removes DC, applies output gain and crossfades back to the dry signal. It also holds
 * the plug-in's state: parameters, each slot's X and Y step rows, the preset name, view modes and
 * the MIDI map. Each host block is cut into pieces no longer than the prepared block size. Each
 * piece goes through input gain (which also takes the dry copy), program changes, the controller
 * map, the chain, and finally DC blocking and the mix. Program changes are applied on the audio
 * thread from presets read in advance. Their name and view-mode part is finished later on the
 * message thread through programChangePending.
 */
#include "TorvelleAudioProcessor.h"

#include "FiniteSignal.h"
#include "PluginIdentity.h"
#include "PresetStore.h"
#include "SettingsFile.h"
#include "StateDocument.h"
#include "editor/TorvelleAudioProcessorEditor.h"

namespace
{
// Converts decibels to amplitude: 10^(dB/20), so -6 dB gives about 0.501 and +6 dB about 1.995.
// Only values at or below -100 dB give exact silence, so the parameters' floor of -70 dB still
// gives about 0.000316.
float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, 0.05f * decibels) : 0.0f;
}

// Maps a mix m in [0, 1] onto [0, pi/2], the range over which crossfadeGain is used.
constexpr double halfPi = 1.5707963267948966;

// Polynomial stand-in for cos (t) on [0, pi/2] used by the equal-power crossfade.
float crossfadeGain (float t) noexcept
{
    // Worked values: t = 0 gives 1. At t = pi/4, t2 ≈ 0.6169, which gives ≈ 0.708. At t = pi/2, t2
    // ≈ 2.4674 and 0.03705·t2 − 0.4967 ≈ −0.4053, which gives ≈ 0. So the two weights of a 50% mix
    // are both about 0.708.
    const float t2 = t * t;
    return 1.0f + t2 * (0.03705f * t2 - 0.4967f);
}

} // namespace

juce::AudioProcessor::BusesProperties TorvelleAudioProcessor::stereoBuses()
{
    // Both buses default to enabled stereo, the only layout isBusesLayoutSupported accepts.
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TorvelleAudioProcessor::TorvelleAudioProcessor()
    : juce::AudioProcessor (stereoBuses()),
      parameters (*this, nullptr)
{
    using namespace Torvelle;

    // Parameters are registered slot by slot, twelve per slot in SlotParameter order, then the
    // three globals. getParameters lists them in this order, and applyProgramPreset matches a
    // preset's values to parameters by that index.
    std::vector<SlotParameterValues> slotValues;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        for (int p = 0; p < numSlotParameters; ++p)
        {
            const auto parameter = (SlotParameter) p;
            const auto id = slotParameterId (slot, parameter);
            // slotParameterIds[p] collects the id of parameter p for every slot, so [p][slot]
            // below finds the id just registered.
            slotParameterIds[(size_t) p].add (id);
            parameters.createAndAddParameter (createParameter (slotParameterDefinitions[(size_t) p], id, slotParameterName (slot, parameter)));
        }

        // Looks up the framework's atomic value for one parameter of this slot; the slots read
        // these pointers on the audio thread.
        auto raw = [this, slot] (SlotParameter p) { return parameters.getRawParameterValue (slotParameterIds[(size_t) p][slot]); };
        slotValues.push_back ({ raw (xControl), raw (yControl), raw (effectType), raw (bypass),
                                { raw (xSeqActive), raw (xSeqDivisions), raw (xSeqSteps), raw (xSeqDirection) },
                                { raw (ySeqActive), raw (ySeqDivisions), raw (ySeqSteps), raw (ySeqDirection) } });
    }

    for (const auto& definition : globalParameterDefinitions)
        parameters.createAndAddParameter (createParameter (definition, definition.id, definition.name));

    inputAmpValue = parameters.getRawParameterValue (globalParameterDefinitions[inputAmp].id);
    outputAmpValue = parameters.getRawParameterValue (globalParameterDefinitions[outputAmp].id);
    dryWetValue = parameters.getRawParameterValue (globalParameterDefinitions[dryWet].id);

    // The state tree's type is the product name, and loadStateXml finds the parameter child of a
    // document by this type.
    parameters.state = juce::ValueTree (identity::productName);

    // The chain can only be built after every parameter exists, since each slot takes its value
    // pointers from slotValues.
    chain = std::make_unique<EffectChain> (slotValues);

    // Folders and settings come first because MIDI presets are read from a folder. The startup
    // preset is loaded last, without the MIDI map or view modes.
    presetStore::createFolders();
    settings = settingsFile::open();
    loadMidiPresets();
    loadStartupPreset (presetStore::startupPresetName);
}

TorvelleAudioProcessor::~TorvelleAudioProcessor()
{
    // Writes any settings changed during the session once, before the settings object is released.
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
    // A host announcing zero or fewer samples still gets buffers and pieces of at least one
    // sample. processBlock's loop needs that to advance past a non-empty block.
    const int maximumBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    currentSampleRate = sampleRate;
    currentBlockSize = maximumBlockSize;
    // Scratch buffers are 32 samples longer than the longest piece processBlock will cut.
    const int size = maximumBlockSize + 32;

    chain->prepare (sampleRate, maximumBlockSize);

    // The pole of the one-pole DC blocker. At 44100 Hz it is 1 − 126/44100 ≈ 0.99714, and at 48000
    // Hz ≈ 0.997375. The rate is rounded to float first, so the coefficient matches the float
    // rate.
    const auto coefficient = (float) (1.0 - 126.0 / (double) (float) sampleRate);
    for (auto& blocker : dcBlockers)
        blocker = { 0.0f, 0.0f, coefficient };

    // Each ramp gets a 60 ms glide for later target changes and jumps straight to its current
    // target, so nothing glides at the start.
    for (auto* ramp : { &mix, &inputGain, &outputGain })
        ramp->reset (sampleRate, 0.06);

    // The last argument keeps an allocation that is already large enough, so a re-prepare at the
    // same size does not reallocate.
    mixRamp.setSize (1, size, false, false, true);
    inputGainRamp.setSize (1, size, false, false, true);
    outputGainRamp.setSize (1, size, false, false, true);
    // dryBuffer also marks whether prepare has run: processBlock passes audio through untouched
    // while it has no samples.
    dryBuffer.setSize (2, size, false, false, true);
}

void TorvelleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // Output channels beyond the inputs may hold leftover data and are cleared. With the only
    // supported layout being stereo to stereo, this loop normally does nothing.
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Without a prepare, or with fewer than two channels, there is nothing safe to do: pass through.
    if (buffer.getNumChannels() < 2 || dryBuffer.getNumSamples() == 0)
        return;

    // A NaN or infinite input sample counts as silence, so that no filter or delay can keep it.
    for (int channel = 0; channel < 2; ++channel)
        Torvelle::silenceNonFinite (buffer.getWritePointer (channel), numSamples);

    // The host is asked once per host block. Without a play head the pieces get nullptr rather
    // than a position stored from an earlier block.
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead != nullptr)
        blockPlayHead.readFrom (*hostPlayHead);

    // A host block larger than announced is cut into pieces the effects were prepared for,
    // each seeing the play head moved on by the samples before it.
    int start = 0;
    // Because this is a do-while, a zero-sample block still makes one call with an empty piece. A
    // 1000-sample block prepared for 512 becomes pieces [0, 512) and [512, 1000), the second at
    // offset 512.
    do
    {
        const int length = juce::jmin (currentBlockSize, numSamples - start);
        // The piece points into the host's own channel memory from start on, so every write lands
        // in buffer itself; only the first two channels are taken.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, length);
        blockPlayHead.setOffset (start);
        // MIDI goes only with the first piece, so each event is handled once; later pieces get an
        // empty buffer.
        processPiece (piece, start == 0 ? midi : emptyMidi, hostPlayHead != nullptr ? &blockPlayHead : nullptr);
        start += length;
    } while (start < numSamples);
}

void TorvelleAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, juce::AudioPlayHead* currentPlayHead)
{
    const int numChannels = 2;

    // Input gain must run first because it also copies the dry signal that blockDcAndMix blends
    // back. The steps are published before the chain advances the sequencers, so they are the ones
    // that were current when this piece began.
    applyInputGain (buffer, numChannels);
    handleProgramChange (midi);
    midiMap.processMidi (midi, parameters);
    publishPlayingSteps();
    processChain (buffer, currentPlayHead);
    blockDcAndMix (buffer, numChannels);
    // The scope is fed only the left channel of the finished output.
    scope.push (buffer.getReadPointer (0), buffer.getNumSamples());
}

void TorvelleAudioProcessor::applyInputGain (juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int n = buffer.getNumSamples();
    // A non-finite Input Amp value counts as 0 dB, which is unity gain.
    inputGain.setTargetValue (decibelsToGain (Torvelle::finiteOr (inputAmpValue->load(), 0.0f)));

    // A steady gain is the same value for every sample: one multiplier instead of a ramp.
    const bool ramping = inputGain.isSmoothing();
    // getNextValue is called only when the ramp is steady, and then it returns the target.
    const float steadyGain = ramping ? 0.0f : inputGain.getNextValue();
    float* ramp = inputGainRamp.getWritePointer (0);
    if (ramping)
        for (int i = 0; i < n; ++i)
            ramp[i] = inputGain.getNextValue();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // The dry copy is taken before the gain is applied, so the dry part of the mix does not
        // follow Input Amp.
        dryBuffer.copyFrom (channel, 0, buffer, channel, 0, n);
        if (ramping)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), ramp, n);
        else
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), steadyGain, n);
    }
}

void TorvelleAudioProcessor::handleProgramChange (const juce::MidiBuffer& midi)
{
    // Only the last program change in the piece is kept. A status byte from 0xC0 to 0xCF, on any
    // channel, counts, and the second byte is the program number.
    int program = -1;
    for (const auto event : midi)
        if (event.numBytes >= 2 && (event.data[0] & 0xf0) == 0xc0)
            program = event.data[1];

    if (program >= 0)
        applyProgramPreset (program);
}

void TorvelleAudioProcessor::applyProgramPreset (int program)
{
    // Program numbers beyond the loaded list are ignored. The list never holds more than 128
    // entries.
    if (! juce::isPositiveAndBelow (program, (int) midiPresets.size()))
        return;

    const auto& preset = midiPresets[(size_t) program];
    // An entry that does not hold a state changes nothing, not even the preset name, since the
    // pending program is never set.
    if (! preset.isState)
        return;

    if (preset.hasParameters)
    {
        const auto& allParameters = getParameters();
        for (int i = 0; i < allParameters.size() && i < (int) preset.parameterValues.size(); ++i)
        {
            const float value = preset.parameterValues[(size_t) i];
            // Only parameters whose value differs are set, so unchanged ones send the host no
            // notification.
            if (allParameters[i]->getValue() != value)
                allParameters[i]->setValueNotifyingHost (value);
        }
    }

    if (preset.hasSequences)
    {
        for (size_t slot = 0; slot < (size_t) Torvelle::numSlots; ++slot)
        {
            for (size_t step = 0; step < (size_t) Torvelle::numSequencerSteps; ++step)
            {
                stepValuesX[slot][step].store (preset.stepValuesX[slot][step]);
                stepValuesY[slot][step].store (preset.stepValuesY[slot][step]);
            }
        }
        sequenceValuesChanged = true;
    }

    // A preset starts its effects afresh, as loading it from the header does.
    restartSignalPath();

    // The name is a string and the view modes belong to the message thread: it finishes the change.
    programChangePending.store (program);
}

void TorvelleAudioProcessor::restartSignalPath() noexcept
{
    // Cheap enough for the audio thread: the chain only marks its effects stale, the DC filters
    // zero their two state values, and the ramps jump to their targets.
    chain->restartEffects();
    for (auto& blocker : dcBlockers)
        blocker.previousInput = blocker.previousOutput = 0.0f;
    for (auto* ramp : { &mix, &inputGain, &outputGain })
        ramp->reset (currentSampleRate, 0.06);
}

void TorvelleAudioProcessor::finishProgramChange()
{
    // The exchange takes the pending program and leaves -1 in one step, so each change is finished
    // at most once. An idle -1, or a number no longer in the list, returns at once.
    const int program = programChangePending.exchange (-1);
    if (! juce::isPositiveAndBelow (program, (int) midiPresets.size()))
        return;

    // A preset without a name keeps the current name.
    if (midiPresets[(size_t) program].hasName)
        presetName = midiPresets[(size_t) program].name;
    // Every slot's view mode returns to 0, as applyPreset also does.
    viewModes.fill (0);
    viewModesChanged = true;
    notifyStateChangedOutsideParameters();
}

const juce::String& TorvelleAudioProcessor::getPresetName()
{
    // Reading the name also finishes a program change the audio thread has applied, so the name
    // returned includes that change.
    finishProgramChange();
    return presetName;
}

void TorvelleAudioProcessor::storeSteps (int slot, int axis, const std::array<float, Torvelle::numSequencerSteps>& values)
{
    if (! juce::isPositiveAndBelow (slot, Torvelle::numSlots))
        return;

    // Axis 0 selects the X rows; any other value selects Y.
    auto& row = (axis == 0 ? stepValuesX : stepValuesY)[(size_t) slot];
    for (size_t step = 0; step < values.size(); ++step)
        row[step].store (values[step]);
    notifyStateChangedOutsideParameters();
}

void TorvelleAudioProcessor::setViewMode (int slot, int mode)
{
    // Setting the same mode again changes nothing and sends the host no notification.
    if (! juce::isPositiveAndBelow (slot, Torvelle::numSlots) || viewModes[(size_t) slot] == mode)
        return;

    viewModes[(size_t) slot] = mode;
    notifyStateChangedOutsideParameters();
}

void TorvelleAudioProcessor::notifyStateChangedOutsideParameters()
{
    // Tells the host that state beyond the parameters has changed.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

void TorvelleAudioProcessor::publishPlayingSteps()
{
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto& effectSlot = chain->slots[(size_t) slot];
        // The editor-side copies of the current steps are atomics, so another thread can read them
        // while processing continues.
        currentStepX[(size_t) slot].store (effectSlot.getSequencer (0).getCurrentStep());
        currentStepY[(size_t) slot].store (effectSlot.getSequencer (1).getCurrentStep());
    }
}

void TorvelleAudioProcessor::processChain (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* currentPlayHead)
{
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto& effectSlot = chain->slots[(size_t) slot];
        const auto& values = effectSlot.getParameterValues();
        // A sequencer reads its values only while it runs, so only running ones need them.
        if (values.xSequencer.active->load() > 0.5f)
            for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
                effectSlot.getSequencer (0).setValue (step, juce::jlimit (0.0f, 1.0f, stepValuesX[(size_t) slot][(size_t) step].load()));
        // As for X: stored steps are clamped to [0, 1] before reaching the sequencer, so a stored
        // 1.3 plays as 1.
        if (values.ySequencer.active->load() > 0.5f)
            for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
                effectSlot.getSequencer (1).setValue (step, juce::jlimit (0.0f, 1.0f, stepValuesY[(size_t) slot][(size_t) step].load()));

        // The type is read again for each piece. A non-finite value means type 0, and ties round
        // to even, so 2.5 gives 2 and 3.5 gives 4.
        const int type = Torvelle::roundHalfEven (Torvelle::finiteOr (chain->typeValues[(size_t) slot]->load(), 0.0f));
        // Each slot processes the same buffer in place, so slot order is the order the effects are
        // heard in.
        effectSlot.process (buffer, type, currentPlayHead);
    }
}

void TorvelleAudioProcessor::blockDc (juce::AudioBuffer<float>& buffer, int numChannels)
{
    jassert (numChannels == 2);
    juce::ignoreUnused (numChannels);

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);
    // Each sample is read before it is overwritten, so the filter output can go straight back into
    // the buffer.
    runDcBlockers (left, right, buffer.getNumSamples(), [left, right] (int i, float yL, float yR)
    {
        left[i] = yL;
        right[i] = yR;
    });
    restartOverflowedDcBlockers (buffer);
}

template <typename Write>
void TorvelleAudioProcessor::runDcBlockers (const float* left, const float* right, int n, Write&& write)
{
    // Each channel's filter is a chain of dependent steps; running both side by side lets
    // the processor overlap them.
    const float rL = dcBlockers[0].coefficient, rR = dcBlockers[1].coefficient;
    // Implements y[n] = r·y[n−1] + x[n] − x[n−1]. A constant input of 1 from rest gives 1, then
    // about 0.99714, then 0.99429, decaying toward 0, which removes the DC.
    float xL = dcBlockers[0].previousInput, yL = dcBlockers[0].previousOutput;
    float xR = dcBlockers[1].previousInput, yR = dcBlockers[1].previousOutput;
    for (int i = 0; i < n; ++i)
    {
        const float inL = left[i], inR = right[i];
        yL = rL * yL + (inL - xL);
        yR = rR * yR + (inR - xR);
        xL = inL;
        xR = inR;
        write (i, yL, yR);
    }
    // The state is stored once at the end, so the next piece continues exactly from this piece's
    // last sample.
    dcBlockers[0] = { xL, yL, rL };
    dcBlockers[1] = { xR, yR, rR };
}

void TorvelleAudioProcessor::restartOverflowedDcBlockers (juce::AudioBuffer<float>& buffer)
{
    // Only a wet signal near the largest float can overflow the filters; start them afresh then,
    // and pass silence for the samples that overflowed.
    bool overflowed = false;
    for (auto& blocker : dcBlockers)
    {
        // A non-finite state would make every later output non-finite, since each output feeds the
        // next.
        if (Torvelle::isNonFinite (blocker.previousOutput) || Torvelle::isNonFinite (blocker.previousInput))
        {
            blocker.previousInput = blocker.previousOutput = 0.0f;
            overflowed = true;
        }
    }

    // The buffer is scanned only when a filter overflowed; otherwise its samples are left as they
    // are.
    if (overflowed)
        for (int channel = 0; channel < 2; ++channel)
            Torvelle::silenceNonFinite (buffer.getWritePointer (channel), buffer.getNumSamples());
}

void TorvelleAudioProcessor::blockDcAndMix (juce::AudioBuffer<float>& buffer, int numChannels)
{
    outputGain.setTargetValue (decibelsToGain (Torvelle::finiteOr (outputAmpValue->load(), 0.0f)));
    // A non-finite Dry/Wet value counts as 100%, fully wet.
    mix.setTargetValue (Torvelle::finiteOr (dryWetValue->load(), 100.0f) * 0.01f);

    // While either value glides, the gain and weights change per sample, so DC blocking and mixing
    // run as separate passes.
    if (outputGain.isSmoothing() || mix.isSmoothing())
    {
        blockDc (buffer, numChannels);
        mixRamped (buffer, numChannels);
        return;
    }

    // Steady gain and mix: the crossfade weights hold for the whole block, and the mix rides
    // along with the DC blockers' dependent steps in one pass.
    const int n = buffer.getNumSamples();
    const float gain = outputGain.getNextValue();
    // With m clamped to [0, 1], m = 1 gives a ≈ 0 (no dry) and b = 1. m = 0.5 gives about 0.708
    // for each weight.
    const float m = juce::jlimit (0.0f, 1.0f, mix.getNextValue());
    const float a = crossfadeGain ((float) ((double) m * halfPi));
    const float b = crossfadeGain ((float) ((1.0 - (double) m) * halfPi));

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);
    const float* dryLeft = dryBuffer.getReadPointer (0);
    const float* dryRight = dryBuffer.getReadPointer (1);
    runDcBlockers (left, right, n, [=] (int i, float yL, float yR)
    {
        // Output gain applies only to the wet path. The dry copy is neither DC-blocked nor scaled,
        // as in mixRamped.
        left[i] = a * dryLeft[i] + b * (yL * gain);
        right[i] = a * dryRight[i] + b * (yR * gain);
    });

    // Gains up to +6 dB on signals near the largest float can still overflow.
    restartOverflowedDcBlockers (buffer);
    // These scans catch overflow from the mix itself, which the filter check above does not see.
    Torvelle::silenceNonFinite (left, n);
    Torvelle::silenceNonFinite (right, n);
}

void TorvelleAudioProcessor::mixRamped (juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int n = buffer.getNumSamples();

    // The ramps are filled before the channel loop, so they advance once per sample and both
    // channels share the same values.
    float* outputRamp = outputGainRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        outputRamp[i] = outputGain.getNextValue();

    float* mixValues = mixRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        mixValues[i] = juce::jlimit (0.0f, 1.0f, mix.getNextValue());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* wet = buffer.getWritePointer (channel);
        const float* dry = dryBuffer.getReadPointer (channel);
        juce::FloatVectorOperations::multiply (wet, outputRamp, n);

        for (int i = 0; i < n; ++i)
        {
            const float m = mixValues[i];
            // The weights are computed per sample here, since m may change on every sample of the
            // glide.
            const float a = crossfadeGain ((float) ((double) m * halfPi));
            const float b = crossfadeGain ((float) ((1.0 - (double) m) * halfPi));
            wet[i] = a * dry[i] + b * wet[i];
        }

        // Gains up to +6 dB on signals near the largest float can still overflow.
        Torvelle::silenceNonFinite (wet, n);
    }
}

juce::AudioProcessorEditor* TorvelleAudioProcessor::createEditor()
{
    return new TorvelleAudioProcessorEditor (*this);
}

void TorvelleAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // The host's state includes the MIDI map and view modes; preset files written by saveStateAs
    // leave both out.
    Torvelle::stateDocument::writeDataBlock (*createStateXml (true, true), destination);
}

void TorvelleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Data that does not read as a state document leaves the current state untouched.
    if (const auto xml = Torvelle::stateDocument::readDataBlock (data, sizeInBytes))
        loadStateXml (*xml, true, true);
}

std::unique_ptr<juce::XmlElement> TorvelleAudioProcessor::createStateXml (bool includeMidiMap, bool includeViewModes)
{
    using namespace Torvelle::stateDocument;

    // Each slot gets two properties, its X row and its Y row, each held as a JSON text of its step
    // values.
    juce::ValueTree sequences (sequencesTag);
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        StepValues x, y;
        for (size_t step = 0; step < x.size(); ++step)
        {
            x[step] = stepValuesX[(size_t) slot][step].load();
            y[step] = stepValuesY[(size_t) slot][step].load();
        }
        sequences.setProperty (stepRowName (slot, 0), stepRowToJson (x), nullptr);
        sequences.setProperty (stepRowName (slot, 1), stepRowToJson (y), nullptr);
    }

    juce::ValueTree metadata (metadataTag);
    // Calling getPresetName first finishes any pending program change, so the saved name matches
    // that change.
    metadata.setProperty (presetNameAttribute, getPresetName(), nullptr);

    juce::ValueTree root (rootTag);
    // copyState supplies the parameters' current values as a child element of the root.
    root.appendChild (parameters.copyState(), nullptr);
    root.appendChild (sequences, nullptr);
    root.appendChild (metadata, nullptr);

    auto xml = root.createXml();
    // The MIDI map and view modes are added to the XML rather than to the tree: the map as a child
    // element, the view modes as a root attribute.
    if (includeMidiMap)
        xml->addChildElement (midiMap.createXml().release());
    if (includeViewModes)
        xml->setAttribute (viewModesAttribute, viewModesToJson (viewModes));
    return xml;
}

void TorvelleAudioProcessor::loadStateXml (const juce::XmlElement& xml, bool loadMidiMap, bool loadViewModes)
{
    using namespace Torvelle::stateDocument;

    const auto tree = juce::ValueTree::fromXml (xml);
    // A document whose root is not ours is ignored before anything changes.
    if (! tree.hasType (rootTag))
        return;

    // A program change the message thread has yet to finish is older than this load.
    finishProgramChange();

    // The framework sets every parameter from its PARAM child, or to its default when there is none.
    if (const auto parameterTree = tree.getChildWithName (parameters.state.getType()); parameterTree.isValid())
        parameters.replaceState (withFiniteParameterValues (parameterTree));

    // Without a sequences child the step rows keep their values. With one, every row of every slot
    // is replaced by what parseStepRow returns.
    if (const auto sequences = tree.getChildWithName (sequencesTag); sequences.isValid())
    {
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        {
            const auto x = parseStepRow (sequences.getProperty (stepRowName (slot, 0)).toString());
            const auto y = parseStepRow (sequences.getProperty (stepRowName (slot, 1)).toString());
            for (size_t step = 0; step < x.size(); ++step)
            {
                stepValuesX[(size_t) slot][step].store (x[step]);
                stepValuesY[(size_t) slot][step].store (y[step]);
            }
        }
        sequenceValuesChanged = true;
    }

    // A metadata child without a name attribute keeps the current name.
    if (const auto metadata = tree.getChildWithName (metadataTag); metadata.isValid())
        presetName = metadata.getProperty (presetNameAttribute, presetName).toString();

    if (loadMidiMap)
    {
        const auto mapTag = Torvelle::MidiControllerMap::getType().toString();
        // Only the first child carrying the map's tag is loaded.
        for (const auto* child : xml.getChildIterator())
        {
            if (child->getTagName() == mapTag)
            {
                midiMap.loadFromXml (*child);
                break;
            }
        }
    }

    // viewModesChanged is set only when applyViewModes reports that it took the text.
    if (loadViewModes && applyViewModes (xml.getStringAttribute (viewModesAttribute), viewModes))
        viewModesChanged = true;
}

void TorvelleAudioProcessor::clearSequences()
{
    // Every step of both axes in every slot is set to 0, then the rows are flagged as changed.
    for (auto* rows : { &stepValuesX, &stepValuesY })
        for (auto& row : *rows)
            for (auto& value : row)
                value.store (0.0f);
    sequenceValuesChanged = true;
}

juce::File TorvelleAudioProcessor::getUserDefaultFile() const
{
    return Torvelle::presetStore::presetFile (Torvelle::presetStore::presetsFolder(), Torvelle::presetStore::userDefaultName);
}

void TorvelleAudioProcessor::loadStartupPreset (const juce::String& factoryName)
{
    using namespace Torvelle::presetStore;

    // A user default file that exists decides, even when it does not parse.
    auto file = getUserDefaultFile();
    // If the user default can be loaded, it is used. Otherwise the named factory preset is tried,
    // and an empty factory name loads nothing.
    if (! isLoadable (file))
    {
        if (factoryName.isEmpty())
            return;
        file = presetFile (presetsFolder(), factoryName);
    }

    // Startup loading leaves the MIDI map and view modes as they are.
    if (const auto xml = readDocument (file))
        loadStateXml (*xml, false, false);
}

juce::Result TorvelleAudioProcessor::saveStateAsDefault()
{
    const auto file = getUserDefaultFile();
    // The default is saved under its file name, without extension, as the preset name.
    return saveStateAs (file.getFileNameWithoutExtension(), file);
}

juce::Result TorvelleAudioProcessor::savePreset (const juce::String& name)
{
    using namespace Torvelle::presetStore;

    // An empty result means the name cannot become a file name; the message quotes the name as
    // given.
    const auto legalName = legalPresetName (name);
    if (legalName.isEmpty())
        return juce::Result::fail ("\"" + name + "\" cannot be used as a file name");

    return saveStateAs (legalName, presetFile (presetsFolder(), legalName));
}

juce::Result TorvelleAudioProcessor::saveStateAs (const juce::String& name, const juce::File& file)
{
    using namespace Torvelle::stateDocument;

    // The state is copied here, between two blocks' worth of parameter reads, without stopping the
    // audio: a save during playback must not be heard.
    finishProgramChange();
    const auto xml = createStateXml (false, false);
    // The file gets the requested name in its metadata, while presetName in memory changes only
    // once the write succeeds.
    if (auto* metadata = xml->getChildByName (metadataTag))
        metadata->setAttribute (presetNameAttribute, name);

    const auto written = Torvelle::presetStore::writeDocument (*xml, file);
    // A header showing a name that no file holds would be a lie: the name changes only on success.
    if (written.wasOk())
    {
        presetName = name;
        notifyStateChangedOutsideParameters();
    }
    return written;
}

juce::StringArray TorvelleAudioProcessor::scanPresetNames() const
{
    return Torvelle::presetStore::scanNames (Torvelle::presetStore::presetsFolder());
}

juce::StringArray TorvelleAudioProcessor::scanMidiPresets() const
{
    return Torvelle::presetStore::scanFileNames (Torvelle::presetStore::midiFolder());
}

void TorvelleAudioProcessor::loadMidiPresets()
{
    // Rescanning replaces every MIDI preset and drops any pending program change, whose number
    // would refer to the old list.
    midiPresetNames = scanMidiPresets();
    midiPresets.clear();
    programChangePending.store (-1);

    // Program numbers stop at 127; files beyond that are listed but never selected.
    for (int program = 0; program < juce::jmin (128, midiPresetNames.size()); ++program)
    {
        // Each program's file is read once here, so a program change on the audio thread touches
        // no file. An unreadable file keeps its place as an empty entry, so program numbers stay
        // aligned with midiPresetNames.
        if (const auto xml = Torvelle::presetStore::readDocument (getMidiPresetFile (program)))
            midiPresets.push_back (Torvelle::ProgramPreset::fromDocument (*xml, getParameters()));
        else
            midiPresets.emplace_back();
    }
}

juce::File TorvelleAudioProcessor::getMidiPresetFile (int index) const
{
    if (! juce::isPositiveAndBelow (index, midiPresetNames.size()))
        return {};
    // An index outside the list gives a default File.
    return Torvelle::presetStore::midiFolder().getChildFile (midiPresetNames[index]);
}

void TorvelleAudioProcessor::applyPreset (const juce::XmlElement& xml)
{
    loadStateXml (xml, false, false);
    // Preparing again at the current rate and block size starts every effect, filter and ramp
    // afresh after the load.
    prepareToPlay (currentSampleRate, currentBlockSize);
    viewModes.fill (0);
    viewModesChanged = true;
}

void TorvelleAudioProcessor::loadPresetFile (const juce::File& file)
{
    if (const auto xml = Torvelle::presetStore::readDocument (file))
    {
        // Processing is suspended around the load and re-prepare, so the audio thread does not run
        // the chain while it is being prepared again.
        suspendProcessing (true);
        applyPreset (*xml);
        suspendProcessing (false);
        notifyStateChangedOutsideParameters();
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The framework's plug-in wrappers call this to create each instance.
    return new TorvelleAudioProcessor();
}
