/*
 * Turns the tool's command-line words into a RenderOptions value or an error message, and supplies
 * the help text. parseArguments walks the words once and hands each option's value to small
 * parsers for numbers, whole numbers, sizes, points and sweeps. It then checks which options go
 * together, since the informational modes, the snapshot mode and the render mode each accept a
 * different set. Every failure returns at once with no options and a message naming what was
 * expected.
 */
#include "RenderOptions.h"

#include "AudioInput.h"

namespace Torvelle::render
{
namespace
{
// Only digits, signs, a decimal point and exponent letters pass, so words such as inf or nan and
// hexadecimal text are refused before conversion; the finiteness check then refuses a magnitude
// too large for a double, such as 1e999.
bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return false;
    result = trimmed.getDoubleValue();
    return std::isfinite (result);
}

// Allows one leading minus sign and otherwise digits only, so "+5", "1.0" and "1e3" are refused;
// the value is read as 64 bits so callers can range-check the full number before narrowing it to
// int.
bool parseInteger (const juce::String& text, juce::int64& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.substring (trimmed.startsWithChar ('-') ? 1 : 0).containsOnly ("0123456789"))
        return false;
    result = trimmed.getLargeIntValue();
    return true;
}

// "WxH" with both sides from 1 to 16384 pixels, so a picture never needs an absurd amount of memory.
bool parseSize (const juce::String& text, juce::Point<int>& result)
{
    // Lowercasing lets "640X400" read like "640x400". Without an x, the text before it is the
    // whole string and the text after it is empty, so the height fails to parse.
    const auto lower = text.trim().toLowerCase();
    juce::int64 width = 0, height = 0;
    if (! parseInteger (lower.upToFirstOccurrenceOf ("x", false, false), width)
        || ! parseInteger (lower.fromFirstOccurrenceOf ("x", false, false), height)
        || width < 1 || width > 16384 || height < 1 || height > 16384)
        return false;
    // The bounds checked above make both narrowings to int exact.
    result = { (int) width, (int) height };
    return true;
}

// "X,Y" with both from 0 to 16384.
bool parsePoint (const juce::String& text, juce::Point<int>& result)
{
    juce::int64 x = 0, y = 0;
    // parseInteger trims each side, so "10, 20" reads as (10, 20); text without a comma is refused
    // outright.
    if (! text.containsChar (',') || ! parseInteger (text.upToFirstOccurrenceOf (",", false, false), x)
        || ! parseInteger (text.fromFirstOccurrenceOf (",", false, false), y) || x < 0 || x > 16384 || y < 0 || y > 16384)
        return false;
    result = { (int) x, (int) y };
    return true;
}

// "ID=FROM:TO" or "ID=FROM:TO@START:END", the times in seconds from the render's first sample.
bool parseSweep (const juce::String& text, ParameterSweep& result)
{
    if (! text.containsChar ('='))
        return false;
    // Example: "gain=0:1@2:5" gives parameter gain, from 0, to 1, startSeconds 2 and endSeconds 5,
    // while "gain=0:1" stops after the span with startSeconds 0 and endSeconds unset. Fields may
    // be written before a later part fails, so callers use result only when true comes back.
    result.parameter = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto values = text.fromFirstOccurrenceOf ("=", false, false);
    // Without an @ the span is the whole of the values text.
    const auto span = values.upToFirstOccurrenceOf ("@", false, false);
    if (result.parameter.isEmpty() || ! span.containsChar (':')
        || ! parseNumber (span.upToFirstOccurrenceOf (":", false, false), result.from)
        || ! parseNumber (span.fromFirstOccurrenceOf (":", false, false), result.to))
        return false;

    if (! values.containsChar ('@'))
        return true;
    const auto times = values.fromFirstOccurrenceOf ("@", false, false);
    double end = 0.0;
    // START must be at least 0 and END no earlier than START; equal times are accepted.
    if (! times.containsChar (':')
        || ! parseNumber (times.upToFirstOccurrenceOf (":", false, false), result.startSeconds)
        || ! parseNumber (times.fromFirstOccurrenceOf (":", false, false), end)
        || result.startSeconds < 0.0 || end < result.startSeconds)
        return false;
    // endSeconds is set only here, once every check has passed.
    result.endSeconds = end;
    return true;
}
} // namespace

// Chosen at compile time, so the help text names the plug-in kinds given for the platform being
// built for.
juce::String pluginKindsText()
{
   #if JUCE_WINDOWS
    return "a .vst3 bundle or a VST .dll file";
   #else
    return "a .vst3 bundle, an .lv2 bundle or a VST .so file";
   #endif
}

juce::String usageText()
{
    // The first literal is wrapped in juce::String so that + can join it with the text from
    // inputFormatsText and pluginKindsText; the adjacent literals after each join are merged by
    // the compiler.
    return juce::String ("Usage: torvelle-render [options] INPUT OUTPUT.wav\n"
           "  or:  torvelle-render --snapshot FILE.png [--size WxH] [--press X,Y] [--state-in FILE] [--preset FILE] [--set ID=VALUE]\n"
           "  or:  torvelle-render --list-params | --list-types | --info | --version\n"
           "\n"
           "Renders INPUT (") + inputFormatsText() + "; mono or stereo) through Torvelle and writes\n"
           "OUTPUT as a 32-bit float WAV file at the input's sample rate. The file is read, rendered\n"
           "and written a block at a time, and OUTPUT is replaced only once it is complete. On a\n"
           "terminal, the render shows its progress on standard error.\n"
           "\n"
           "Options:\n"
           "  --preset FILE      load a .tvlp preset as the editor's header does\n"
           "  --state-in FILE    restore a saved host state (data block) before rendering\n"
           "  --state-out FILE   write the host state (data block) after rendering\n"
           "  --midi FILE        play a standard MIDI file (program changes, controllers) at the render tempo\n"
           "  --plugin PATH      render through a built plug-in, loaded with the host support of its\n"
           "                     format: " + pluginKindsText() + "\n"
           "  --host-preset PRESET\n"
           "                     with --plugin: apply a preset of the plug-in's format as a host's preset\n"
           "                     menu does, after the state and before --set: a .vstpreset file for a .vst3\n"
           "                     bundle, the URI of one of the bundle's presets for an .lv2 bundle\n"
           "  --set ID=VALUE     set a parameter in its own range before the first block (repeatable)\n"
           "  --sweep ID=FROM:TO[@START:END]\n"
           "                     move a parameter in a straight line from FROM to TO, in its own range,\n"
           "                     between START and END seconds (default: the whole render), as host\n"
           "                     automation: before each block, to its value at the block's first sample.\n"
           "                     It keeps its value before START and holds TO after END (repeatable; of\n"
           "                     two sweeps of one parameter, the one that started last leads)\n"
           "  --tempo BPM        host tempo (default 120)\n"
           "  --start SAMPLES    host position of the first sample (default 0)\n"
           "  --no-playhead      render without a host play head\n"
           "  --block N          host block size; the processor is prepared with it (default 512)\n"
           "  --tail SECONDS     append this much silence so tails ring out (default 0)\n"
           "  --snapshot FILE    instead of rendering, open the editor without a display after --state-in,\n"
           "                     --preset and --set, refresh it once and write its picture as a PNG file\n"
           "  --size WxH         with --snapshot: resize the editor as a host would, to the largest size\n"
           "                     within W x H pixels that keeps its 980:600 proportion, at least 245\n"
           "                     wide (default: its own starting size, the stored one if any)\n"
           "  --press X,Y        with --snapshot: hold the left mouse button down at X,Y of the editor's\n"
           "                     980 x 600 design area while drawing it, as a user would: a knob shows\n"
           "                     its value, a pad its X and Y\n"
           "  --quiet            print nothing but errors: no progress, no confirmation of the file written\n"
           "  --list-params      list the parameters and exit\n"
           "  --list-types       list the effect types, one a line (index, name, category), and exit\n"
           "  --info             show the plug-in identity and exit\n"
           "  --version          show the version and exit\n"
           "  --help             show this text and exit\n";
}

ParseResult parseArguments (const juce::StringArray& arguments)
{
    // Options start at the defaults declared in RenderOptions; words that are not options collect
    // in positional, in order, for the input and output files.
    RenderOptions options;
    juce::StringArray positional;

    // A failure carries no options, which main answers with the usage text and usageError.
    auto fail = [] (const juce::String& message) { return ParseResult { std::nullopt, message }; };

    // Words are taken left to right; any unlisted word beginning with two dashes, a bare --
    // included, is refused, while anything else, even -x, becomes a positional file name.
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        // Consumes the following word as this option's value by advancing i, so the loop does not
        // read it again; returns false when the option is the last word.
        auto nextValue = [&] (juce::String& value) -> bool
        {
            if (i + 1 >= arguments.size())
                return false;
            value = arguments[++i];
            return true;
        };

        juce::String value;
        // For options that take a value, a later one overwrites an earlier one, except --set and
        // --sweep, which accumulate in command-line order.
        if (argument == "--help" || argument == "-h")
            options.showHelp = true;
        else if (argument == "--list-params")
            options.listParameters = true;
        else if (argument == "--list-types")
            options.listTypes = true;
        else if (argument == "--info")
            options.showInfo = true;
        else if (argument == "--version")
            options.showVersion = true;
        else if (argument == "--quiet")
            options.quiet = true;
        else if (argument == "--no-playhead")
            options.usePlayHead = false;
        else if (argument == "--plugin")
        {
            if (! nextValue (value) || value.isEmpty())
                return fail ("--plugin needs the path of a plug-in");
            // A relative path is resolved against the working directory at the time of parsing, as
            // for every file option.
            options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (argument == "--host-preset")
        {
            if (! nextValue (value) || value.isEmpty())
                return fail ("--host-preset needs a .vstpreset file or an LV2 preset's URI");
            options.hostPreset = value;
        }
        else if (argument == "--set")
        {
            // Only the first = splits the pair, so "mix=a=b" gives ID mix and value text "a=b";
            // the value is checked against the parameter's range only when settings are applied.
            if (! nextValue (value) || ! value.containsChar ('='))
                return fail ("--set needs ID=VALUE");
            options.parameterSettings.emplace_back (value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                                    value.fromFirstOccurrenceOf ("=", false, false).trim());
        }
        else if (argument == "--sweep")
        {
            ParameterSweep sweep;
            if (! nextValue (value) || ! parseSweep (value, sweep))
                return fail ("--sweep needs ID=FROM:TO or ID=FROM:TO@START:END, the times in seconds with START from 0 to END");
            options.sweeps.push_back (sweep);
        }
        else if (argument == "--preset" || argument == "--state-in" || argument == "--state-out" || argument == "--midi"
                 || argument == "--snapshot")
        {
            if (! nextValue (value) || value.isEmpty())
                return fail (argument + " needs a file");
            // Binds a reference to the field this option names, so one branch serves all five file
            // options; any name not matched earlier falls through to snapshot.
            auto& file = argument == "--preset"     ? options.preset
                       : argument == "--state-in"   ? options.stateIn
                       : argument == "--state-out"  ? options.stateOut
                       : argument == "--midi"       ? options.midi
                                                    : options.snapshot;
            file = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (argument == "--tempo")
        {
            // parseNumber writes options.tempo before the positivity check, which does no harm
            // because a failure ends parsing.
            if (! nextValue (value) || ! parseNumber (value, options.tempo) || options.tempo <= 0.0)
                return fail ("--tempo needs a positive number of beats per minute");
        }
        else if (argument == "--start")
        {
            // Any whole number is taken, negative included, as the host position of the first
            // sample.
            if (! nextValue (value) || ! parseInteger (value, options.startSample))
                return fail ("--start needs a whole number of samples");
        }
        else if (argument == "--block")
        {
            juce::int64 block = 0;
            // Checked as a 64-bit value first, so a huge number is refused instead of being
            // wrapped by the cast to int.
            if (! nextValue (value) || ! parseInteger (value, block) || block < 1 || block > 65536)
                return fail ("--block needs a block size from 1 to 65536");
            options.blockSize = (int) block;
        }
        else if (argument == "--size")
        {
            if (! nextValue (value) || ! parseSize (value, options.snapshotSize))
                return fail ("--size needs WxH, each from 1 to 16384 pixels");
        }
        else if (argument == "--press")
        {
            juce::Point<int> point;
            if (! nextValue (value) || ! parsePoint (value, point))
                return fail ("--press needs X,Y, each a whole number of pixels from 0");
            // Stored only after parsing succeeds, so a point being present later means --press was
            // given.
            options.snapshotPress = point;
        }
        else if (argument == "--tail")
        {
            // Accepted from 0 to 3600 seconds inclusive, which bounds the silence appended to the
            // render.
            if (! nextValue (value) || ! parseNumber (value, options.tailSeconds) || options.tailSeconds < 0.0 || options.tailSeconds > 3600.0)
                return fail ("--tail needs a number of seconds from 0 to 3600");
        }
        else if (argument.startsWith ("--"))
            return fail ("unknown option " + argument);
        else
            positional.add (argument);
    }

    // An informational request skips the render and snapshot checks below, so for instance --size
    // beside --help goes unchecked, but files are still refused.
    if (options.showHelp || options.showVersion || options.listParameters || options.listTypes || options.showInfo)
    {
        if (! positional.isEmpty())
            return fail ("--help, --version, --list-params, --list-types and --info take no files");
        // Effect types are listed from the linked-in engine, so asking for them together with a
        // built plug-in is refused.
        if (options.listTypes && options.plugin != juce::File())
            return fail ("--list-types lists the linked-in engine's effect types: it does not go with --plugin");
        return { options, {} };
    }

    // Checked only outside the informational modes, so these pairings apply to snapshots and
    // renders alike.
    if (options.hostPreset.isNotEmpty() && options.plugin == juce::File())
        return fail ("--host-preset applies through a plug-in's format: it needs --plugin");
    if (options.hostPreset.isNotEmpty() && options.preset != juce::File())
        return fail ("--preset and --host-preset each load a whole preset: give one of them");

    const bool snapshot = options.snapshot != juce::File();
    // parseSize accepts no zero side, so a non-zero snapshotSize can only come from --size.
    if (! snapshot && options.snapshotSize != juce::Point<int>())
        return fail ("--size only goes with --snapshot");
    if (! snapshot && options.snapshotPress.has_value())
        return fail ("--press only goes with --snapshot");
    if (snapshot)
    {
        if (! positional.isEmpty())
            return fail ("--snapshot takes no input or output audio file");
        // Since --host-preset already needs --plugin, refusing --plugin here keeps --host-preset
        // out of a snapshot as well.
        if (options.plugin != juce::File() || options.midi != juce::File() || options.stateOut != juce::File())
            return fail ("--snapshot draws the linked-in editor: it does not go with --plugin, --midi or --state-out");
        if (! options.sweeps.empty())
            return fail ("--sweep plays during a render: it does not go with --snapshot");
        return { options, {} };
    }

    // Render mode needs exactly two positional words: the first is the input and the second the
    // output.
    if (positional.size() != 2)
        return fail ("expected an input file and an output file");

    options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
    options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
    return { options, {} };
}
} // namespace Torvelle::render
