#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>
#include <vector>

namespace Torvelle::render
{
// A parameter moved in a straight line, in its own range, from one value to another over a stretch of the render.
struct ParameterSweep
{
    juce::String parameter; // identifier or name, as for --set
    double from = 0.0;
    double to = 0.0;
    double startSeconds = 0.0;
    std::optional<double> endSeconds; // none: the end of the render
};

struct RenderOptions
{
    juce::File input;
    juce::File output;
    juce::File plugin; // a built plug-in to render through instead of the linked-in engine
    std::vector<std::pair<juce::String, juce::String>> parameterSettings; // identifier, value text
    std::vector<ParameterSweep> sweeps;
    juce::File preset;   // a .tvlp preset loaded as the header loads it; none when empty
    juce::String hostPreset; // with --plugin: a .vstpreset file or an LV2 preset's URI; none when empty
    juce::File stateIn;  // a host data block restored before rendering; none when empty
    juce::File stateOut; // where the host data block is written after rendering; none when empty
    juce::File midi;     // a standard MIDI file played along with the audio; none when empty
    juce::File snapshot; // draws the editor into this PNG file instead of rendering; none when empty
    juce::Point<int> snapshotSize; // the window size asked for; (0, 0) keeps the editor's own starting size
    std::optional<juce::Point<int>> snapshotPress; // where the left button is held while drawing, in design coordinates
    double tempo = 120.0;
    juce::int64 startSample = 0;
    bool usePlayHead = true;
    int blockSize = 512;
    double tailSeconds = 0.0;
    bool listParameters = false;
    bool listTypes = false;
    bool showInfo = false;
    bool showHelp = false;
    bool showVersion = false;
    bool quiet = false; // nothing but errors: no progress and no confirmation of what was written
};

struct ParseResult
{
    std::optional<RenderOptions> options;
    juce::String error;
};

ParseResult parseArguments (const juce::StringArray& arguments);

juce::String usageText();

// What --plugin accepts on this platform, e.g. "a .vst3 bundle, an .lv2 bundle or a VST .so file".
juce::String pluginKindsText();
} // namespace Torvelle::render
