/*
 * Runs the render itself and answers the tool's questions about a processor's parameters, identity
 * and effect types. Parameters are found by identifier first and by name second, and --set values
 * are given in each parameter's own range and converted to its normalised value. renderFile
 * prepares the processor with a fixed stereo layout and a play head that advances block by block.
 * It then streams the input, the tail's silence and the scheduled MIDI through processBlock into
 * the output file, which replaces the destination only after the last block.
 */
#include "RenderSession.h"

#include "AudioInput.h"
#include "AudioOutputFile.h"
#include "MidiSchedule.h"
#include "core/engine/PluginIdentity.h"
#include "effects/EffectRegistry.h"

namespace Torvelle::render
{
namespace
{
// The host's transport as the render tool plays it: running from the start position at a fixed tempo.
class RenderPlayHead final : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double sampleRateToUse, double tempoToUse, juce::int64 start)
        : sampleRate (sampleRateToUse), tempo (tempoToUse), time (start) {}

    void advance (int numSamples) noexcept { time += numSamples; }

    // Reports a transport that is always playing in 4/4, with the beat position following from the
    // tempo: 96000 samples at 48000 Hz and 120 BPM give 2 s and 4 quarter notes.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (tempo);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (time);
        info.setTimeInSeconds ((double) time / sampleRate);
        info.setPpqPosition ((double) time / sampleRate * tempo / 60.0);
        info.setIsPlaying (true);
        return info;
    }

private:
    double sampleRate;
    double tempo;
    juce::int64 time;
};

juce::String identifierOf (juce::AudioProcessorParameter& parameter)
{
    // A parameter without a string identifier is keyed by its index written as text, such as "3".
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();
    return juce::String (parameter.getParameterIndex());
}

juce::AudioProcessorParameter* parameterWithKey (juce::AudioProcessor& processor, const juce::String& key)
{
    // Identifiers are tried before names, so a parameter whose identifier matches wins over
    // another whose name matches; within each pass the first in parameter order is taken.
    for (auto* parameter : processor.getParameters())
        if (identifierOf (*parameter) == key)
            return parameter;
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (256) == key)
            return parameter;
    return nullptr;
}

juce::String validIdentifiers (juce::AudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
        ids.add (identifierOf (*parameter));
    return ids.joinIntoString (", ");
}
} // namespace

Outcome findParameter (juce::AudioProcessor& processor, const juce::String& key, juce::AudioProcessorParameter*& result)
{
    result = parameterWithKey (processor, key);
    if (result == nullptr)
        return { usageError, "unknown parameter '" + key + "'; valid identifiers: " + validIdentifiers (processor) };
    return {};
}

juce::NormalisableRange<float> rangeOf (juce::AudioProcessorParameter& parameter)
{
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (&parameter))
        return ranged->getNormalisableRange();
    // A parameter without a range gets the default NormalisableRange, 0 to 1.
    return {};
}

Outcome applyParameterSettings (juce::AudioProcessor& processor, const RenderOptions& options)
{
    // Settings apply in command-line order and stop at the first bad one, leaving the earlier ones
    // in effect.
    for (const auto& [key, valueText] : options.parameterSettings)
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        if (auto outcome = findParameter (processor, key, parameter); outcome.code != success)
            return outcome;

        const auto range = rangeOf (*parameter);
        const auto trimmed = valueText.trim();
        const double value = trimmed.getDoubleValue();
        const bool isNumber = trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789+-.eE") && std::isfinite (value);
        // The bounds are inclusive; text such as "inf" or "1e999" does not count as a number, so
        // it gets the same range message.
        if (! isNumber || value < range.start || value > range.end)
            return { usageError, "value '" + valueText + "' for " + key + " is outside its range "
                                     + juce::String (range.start) + " to " + juce::String (range.end) };

        // Example: a value of 6 on a linear range of -24 to 24 is stored as 0.625.
        parameter->setValueNotifyingHost (range.convertTo0to1 ((float) value));
    }
    return {};
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    juce::String text;
    for (auto* parameter : processor.getParameters())
    {
        const auto range = rangeOf (*parameter);
        const float defaultValue = parameter->getDefaultValue();
        // One tab-separated line per parameter: index, identifier, name, label, range, the default
        // in the parameter's own range, and the default as the parameter's text.
        text << parameter->getParameterIndex() << '\t'
             << identifierOf (*parameter) << '\t'
             << parameter->getName (256) << '\t'
             << parameter->getLabel() << '\t'
             << juce::String (range.start) << ".." << juce::String (range.end) << '\t'
             << juce::String (range.convertFrom0to1 (defaultValue)) << '\t'
             << parameter->getText (defaultValue, 256) << '\n';
    }
    return text;
}

juce::String describeIdentity (juce::AudioProcessor& processor)
{
    juce::String text;
    // Vendor, version and unique identifier come from the linked-in identity constants, not from
    // the processor passed in.
    text << "name: " << processor.getName() << '\n'
         << "vendor: " << identity::companyName << '\n'
         << "version: " << identity::versionString << '\n'
         << "unique identifier: " << identity::uniqueId << '\n'
         << "inputs: " << processor.getTotalNumInputChannels() << '\n'
         << "outputs: " << processor.getTotalNumOutputChannels() << '\n'
         << "MIDI in: " << (processor.acceptsMidi() ? "yes" : "no") << '\n'
         << "MIDI out: " << (processor.producesMidi() ? "yes" : "no") << '\n'
         << "parameters: " << processor.getParameters().size() << '\n'
         << "tail: " << processor.getTailLengthSeconds() << " s\n";
    return text;
}

juce::String describeEffectTypes()
{
    juce::String text;
    for (std::size_t type = 0; type < effectTypeFacts.size(); ++type)
        text << (int) type << '\t' << juce::String::fromUTF8 (effectTypeFacts[type].name) << '\t' << effectTypeFacts[type].category << '\n';
    return text;
}

Outcome renderFile (juce::AudioProcessor& processor, const RenderOptions& options, const juce::MidiFile* midiFile,
                    const std::function<Outcome()>& beforeFirstBlock, const BlockStartCallback& beforeEachBlock,
                    const ProgressCallback& progress)
{
    AudioInput input;
    if (auto outcome = input.open (options.input); outcome.code != success)
        return outcome;

    const double sampleRate = input.getSampleRate();
    const int inputLength = (int) input.getLength();
    // The tail is rounded up to whole frames: 1.5 s at 44100 Hz adds 66150.
    const int totalLength = inputLength + (int) std::ceil (options.tailSeconds * sampleRate);

    AudioOutputFile output (options.output);
    if (auto outcome = output.open (sampleRate); outcome.code != success)
        return outcome;

    RenderPlayHead playHead (sampleRate, options.tempo, options.startSample);
    processor.setPlayHead (options.usePlayHead ? &playHead : nullptr);
    processor.setPlayConfigDetails (2, 2, sampleRate, options.blockSize);
    processor.setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);

    // Every exit after preparing goes through finish, so the processor is released and never left
    // pointing at this call's local play head once it is gone.
    const auto finish = [&processor] (const Outcome& outcome)
    {
        processor.releaseResources();
        processor.setPlayHead (nullptr);
        return outcome;
    };

    // Runs after prepareToPlay and before the first block, so it works on a prepared processor.
    if (beforeFirstBlock)
        if (auto outcome = beforeFirstBlock(); outcome.code != success)
            return finish (outcome);

    const auto schedule = midiFile != nullptr ? scheduleMidi (*midiFile, options.tempo, sampleRate) : juce::MidiBuffer();

    juce::AudioBuffer<float> block (2, options.blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < totalLength; start += options.blockSize)
    {
        const int length = juce::jmin (options.blockSize, totalLength - start);
        // The last block may be shorter: 1000 frames in blocks of 512 give 512 and then 488.
        // Resizing keeps the allocated memory.
        block.setSize (2, length, false, false, true);

        // The input's frames, then silence for the tail.
        const int fromInput = juce::jlimit (0, length, inputLength - start);
        // fromInput counts the block's frames still inside the input, clamped to 0..length: with
        // 700 input frames, the block at 512 of length 488 reads 188 frames and clears the other
        // 300.
        if (auto outcome = input.read (block, start, fromInput); outcome.code != success)
            return finish (outcome);
        if (fromInput < length)
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::clear (block.getWritePointer (channel, fromInput), length - fromInput);

        midi.clear();
        // Copies the scheduled events that fall inside this block and shifts them by -start, so
        // their times count from the block's first sample.
        midi.addEvents (schedule, start, length, -start);
        // Called with the block's first frame before processing, so automation takes its value at
        // that sample.
        if (beforeEachBlock)
            beforeEachBlock (start, totalLength, sampleRate);
        {
            // processBlock runs under the processor's callback lock; a suspended processor yields
            // a silent block, which is still written.
            const juce::ScopedLock lock (processor.getCallbackLock());
            if (processor.isSuspended())
                block.clear();
            else
                processor.processBlock (block, midi);
        }

        if (auto outcome = output.write (block); outcome.code != success)
            return finish (outcome);
        // Advanced only after the block, so the next getPosition reports the next block's first
        // sample; progress receives the frames done including this block.
        playHead.advance (length);
        if (progress)
            progress (start + length, totalLength, sampleRate);
    }

    // The outcome of finish is dropped; the result is whether the written file could replace the
    // destination, which is reached only here, after every block has succeeded.
    finish ({});
    return output.replaceDestination();
}
} // namespace Torvelle::render
