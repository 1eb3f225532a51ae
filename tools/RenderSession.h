#pragma once

#include "Outcome.h"
#include "RenderOptions.h"
#include "RenderProgress.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace Torvelle::render
{
// Told before every block where it starts: its first frame, of all frames, at a sample rate.
using BlockStartCallback = std::function<void (juce::int64 firstFrame, juce::int64 totalFrames, double sampleRate)>;

// The parameter with this identifier, or else this name; the outcome lists the valid identifiers when there is none.
Outcome findParameter (juce::AudioProcessor& processor, const juce::String& key, juce::AudioProcessorParameter*& result);

// The parameter's range in its own units; 0 to 1 for a parameter that declares none.
juce::NormalisableRange<float> rangeOf (juce::AudioProcessorParameter& parameter);

// Sets every --set parameter; names the valid identifiers or range when one does not fit.
Outcome applyParameterSettings (juce::AudioProcessor& processor, const RenderOptions& options);

juce::String describeParameters (juce::AudioProcessor& processor);
juce::String describeIdentity (juce::AudioProcessor& processor);

// One line per effect type, in type-index order: the index, the name and the category, tab-separated.
juce::String describeEffectTypes();

// Renders options.input through the processor into options.output, with the MIDI file's events (if
// any) delivered in the blocks where they fall. It reads, processes and writes one block at a time,
// so its memory does not grow with the file's length; the output file is replaced only once it has
// been written completely. beforeFirstBlock runs once the processor is prepared: a hosted plug-in
// takes its settings only then, as some formats re-create the plug-in when it is prepared.
// beforeEachBlock, if given, is told where each block starts just before it is processed, so
// that automation can move parameters there; progress, if given, is told after every block.
Outcome renderFile (juce::AudioProcessor& processor, const RenderOptions& options, const juce::MidiFile* midiFile,
                    const std::function<Outcome()>& beforeFirstBlock = {}, const BlockStartCallback& beforeEachBlock = {},
                    const ProgressCallback& progress = {});
} // namespace Torvelle::render
