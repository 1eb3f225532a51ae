#include "TorvelleAudioProcessor.h"

#include "OffsetPlayHead.h"
#include "PluginIdentity.h"

namespace
{
float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, 0.05f * decibels) : 0.0f;
}

// Polynomial stand-in for cos (t) on [0, pi/2] used by the equal-power crossfade.
float crossfadeGain (float t) noexcept
{
    const float t2 = t * t;
    return 1.0f + t2 * (0.03705f * t2 - 0.4967f);
}

} // namespace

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
    using namespace Torvelle;

    std::vector<SlotParameterValues> slotValues;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        for (int p = 0; p < numSlotParameters; ++p)
        {
            const auto parameter = (SlotParameter) p;
            const auto id = slotParameterId (slot, parameter);
            slotParameterIds[(size_t) p].add (id);
            parameters.createAndAddParameter (createParameter (slotParameterSpecs[(size_t) p], id, slotParameterName (slot, parameter)));
        }

        auto raw = [this, slot] (SlotParameter p) { return parameters.getRawParameterValue (slotParameterIds[(size_t) p][slot]); };
        slotValues.push_back ({ raw (xControl), raw (yControl), raw (effectType), raw (bypass),
                                { raw (xSeqActive), raw (xSeqDivisions), raw (xSeqSteps), raw (xSeqDirection) },
                                { raw (ySeqActive), raw (ySeqDivisions), raw (ySeqSteps), raw (ySeqDirection) } });
    }

    for (const auto& spec : globalParameterSpecs)
        parameters.createAndAddParameter (createParameter (spec, spec.id, spec.name));

    inputAmpValue = parameters.getRawParameterValue (globalParameterSpecs[inputAmp].id);
    outputAmpValue = parameters.getRawParameterValue (globalParameterSpecs[outputAmp].id);
    dryWetValue = parameters.getRawParameterValue (globalParameterSpecs[dryWet].id);

    parameters.state = juce::ValueTree (identity::productName);

    chain = std::make_unique<EffectChain> (slotValues);

    visualiser.setBufferSize (256);
    visualiser.setSamplesPerBlock (32);
    visualiser.clear();
}

TorvelleAudioProcessor::~TorvelleAudioProcessor() = default;

const juce::String TorvelleAudioProcessor::getName() const
{
    return Torvelle::identity::productName;
}

bool TorvelleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TorvelleAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const int maximumBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    currentSampleRate = sampleRate;
    currentBlockSize = maximumBlockSize;
    const int size = maximumBlockSize + 32;

    chain->prepare (sampleRate, maximumBlockSize);

    const auto coefficient = (float) (1.0 - 126.0 / (double) (float) sampleRate);
    for (auto& blocker : dcBlockers)
        blocker = { 0.0f, 0.0f, coefficient };

    for (auto* ramp : { &mix, &inputGain, &outputGain })
        ramp->reset (sampleRate, 0.06);

    mixRamp.setSize (1, size, false, false, true);
    inputGainRamp.setSize (1, size, false, false, true);
    outputGainRamp.setSize (1, size, false, false, true);
    dryBuffer.setSize (2, size, false, false, true);

    visualiser.clear();
}

void TorvelleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Without a prepare, or with fewer than two channels, there is nothing safe to do: pass through.
    if (buffer.getNumChannels() < 2 || dryBuffer.getNumSamples() == 0)
        return;

    // A host block larger than announced is cut into pieces the effects were prepared for,
    // each seeing the play head moved on by the samples before it.
    auto* hostPlayHead = getPlayHead();
    int start = 0;
    do
    {
        const int length = juce::jmin (currentBlockSize, numSamples - start);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, length);
        Torvelle::OffsetPlayHead pieceHead (hostPlayHead, start);
        processPiece (piece, start == 0 ? midi : emptyMidi, hostPlayHead != nullptr ? &pieceHead : nullptr);
        start += length;
    } while (start < numSamples);
}

void TorvelleAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, juce::AudioPlayHead* currentPlayHead)
{
    juce::ignoreUnused (midi);
    const int numChannels = 2;

    applyInputGain (buffer, numChannels);
    publishPlayingSteps();
    processChain (buffer, currentPlayHead);
    blockDc (buffer, numChannels);
    mixDryAndWet (buffer, numChannels);
    visualiser.pushBuffer (buffer);
}

void TorvelleAudioProcessor::applyInputGain (juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int n = buffer.getNumSamples();
    inputGain.setTargetValue (decibelsToGain (inputAmpValue->load()));
    float* ramp = inputGainRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        ramp[i] = inputGain.getNextValue();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        dryBuffer.copyFrom (channel, 0, buffer, channel, 0, n);
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), ramp, n);
    }
}

void TorvelleAudioProcessor::publishPlayingSteps()
{
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto& effectSlot = chain->slots[(size_t) slot];
        currentStepX[(size_t) slot].store (effectSlot.getSequencer (0).getCurrentStep());
        currentStepY[(size_t) slot].store (effectSlot.getSequencer (1).getCurrentStep());
    }
}

void TorvelleAudioProcessor::processChain (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* currentPlayHead)
{
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
    {
        auto& effectSlot = chain->slots[(size_t) slot];
        for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
        {
            effectSlot.getSequencer (0).setValue (step, juce::jlimit (0.0f, 1.0f, stepValuesX[(size_t) slot][(size_t) step].load()));
            effectSlot.getSequencer (1).setValue (step, juce::jlimit (0.0f, 1.0f, stepValuesY[(size_t) slot][(size_t) step].load()));
        }

        const int type = Torvelle::roundHalfEven (chain->typeValues[(size_t) slot]->load());
        effectSlot.process (buffer, type, currentPlayHead);
    }
}

void TorvelleAudioProcessor::blockDc (juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int n = buffer.getNumSamples();
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto& blocker = dcBlockers[(size_t) channel];
        float* samples = buffer.getWritePointer (channel);
        for (int i = 0; i < n; ++i)
        {
            const float x = samples[i];
            const float y = blocker.coefficient * blocker.previousOutput + (x - blocker.previousInput);
            blocker.previousInput = x;
            blocker.previousOutput = y;
            samples[i] = y;
        }
    }
}

void TorvelleAudioProcessor::mixDryAndWet (juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int n = buffer.getNumSamples();

    outputGain.setTargetValue (decibelsToGain (outputAmpValue->load()));
    float* outputRamp = outputGainRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        outputRamp[i] = outputGain.getNextValue();

    mix.setTargetValue (dryWetValue->load() * 0.01f);
    float* mixValues = mixRamp.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        mixValues[i] = juce::jlimit (0.0f, 1.0f, mix.getNextValue());

    constexpr double halfPi = 1.5707963267948966;
    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* wet = buffer.getWritePointer (channel);
        const float* dry = dryBuffer.getReadPointer (channel);
        juce::FloatVectorOperations::multiply (wet, outputRamp, n);

        for (int i = 0; i < n; ++i)
        {
            const float m = mixValues[i];
            const float a = crossfadeGain ((float) ((double) m * halfPi));
            const float b = crossfadeGain ((float) ((1.0 - (double) m) * halfPi));
            wet[i] = a * dry[i] + b * wet[i];
        }
    }
}

juce::AudioProcessorEditor* TorvelleAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void TorvelleAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    juce::ignoreUnused (destination);
}

void TorvelleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    juce::ignoreUnused (data, sizeInBytes);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TorvelleAudioProcessor();
}
