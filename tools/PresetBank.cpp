/*
 * Turns a bank's text description into PresetDescriptions and puts one of them into a
 * TorvelleAudioProcessor. LineParser starts a preset at each header and adds every later
 * statement's values and step rows to the latest preset. apply resets the processor before writing
 * a preset.
 */
#include "PresetBank.h"

#include "core/engine/ParameterLayout.h"
#include "core/plugin/TorvelleAudioProcessor.h"

namespace Torvelle::presetBank
{
namespace
{
// Only digits, signs, dots and exponent letters pass, so words such as 'nan' are refused, and a
// number that reads as infinite fails the last check.
bool readNumber (const juce::String& text, float& result)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE"))
        return false;
    result = text.getFloatValue();
    return std::isfinite (result);
}

// Only digits are allowed, so '-1' is refused before its value is read; the slot must lie from 0
// to numSlots − 1.
bool readSlot (const juce::String& text, int& slot)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789"))
        return false;
    slot = text.getIntValue();
    return slot >= 0 && slot < numSlots;
}

struct LineParser
{
    const juce::StringArray& typeNames;
    std::vector<PresetDescription>& presets;

    juce::String parseLine (const juce::String& line)
    {
        if (line.startsWithChar ('['))
        {
            if (! line.endsWithChar (']'))
                return "a preset header needs a closing ]";
            const auto path = line.substring (1, line.length() - 1).trim();
            PresetDescription preset;
            // '[MIDI/Pads]' gives folder MIDI and name Pads, and '[Pads]' gives an empty folder;
            // '[Other/Pads]' and '[MIDI/]' are refused.
            preset.folder = path.containsChar ('/') ? path.upToLastOccurrenceOf ("/", false, false) : juce::String();
            preset.name = path.fromLastOccurrenceOf ("/", false, false);
            if (preset.name.isEmpty() || (preset.folder.isNotEmpty() && preset.folder != "MIDI"))
                return "a preset header is [Name] or [MIDI/Name]";
            presets.push_back (preset);
            return {};
        }

        if (presets.empty())
            return "a statement before the first [preset]";

        juce::StringArray tokens;
        // Tokens are split on spaces and tabs; indexing past the end gives an empty string, so
        // missing tokens simply fail the comparisons below.
        tokens.addTokens (line, " \t", "");
        tokens.removeEmptyStrings();
        auto& preset = presets.back();

        if (tokens[0] == "slot")
            return parseSlot (tokens, preset);
        if (tokens[0] == "xseq" || tokens[0] == "yseq")
            return parseSequence (tokens, preset, tokens[0] == "xseq" ? 0 : 1);
        if (tokens[0] == "set")
        {
            float value = 0.0f;
            if (tokens.size() != 3 || ! readNumber (tokens[2], value))
                return "set needs an identifier and a number";
            preset.parameterValues.emplace_back (tokens[1], value);
            return {};
        }
        return "unknown statement '" + tokens[0] + "'";
    }

    juce::String parseSlot (const juce::StringArray& tokens, PresetDescription& preset)
    {
        int slot = 0;
        // For 'slot 2 Tape Echo x 0.3 y 0.7 bypass', x sits at index 4, so the type is 'Tape Echo'
        // from tokens 2 and 3; an xIndex below 3 would leave no type words.
        const int xIndex = tokens.indexOf ("x");
        if (! readSlot (tokens[1], slot) || xIndex < 3 || tokens[xIndex + 2] != "y")
            return "slot needs: slot S TYPE x X y Y [bypass]";

        juce::StringArray typeWords;
        typeWords.addArray (tokens, 2, xIndex - 2);
        const auto typeName = typeWords.joinIntoString (" ");
        // Type names are compared ignoring case, and digits alone give an index; either way, the
        // type must be below the number of names.
        int type = typeNames.indexOf (typeName, true);
        if (type < 0 && typeName.containsOnly ("0123456789"))
            type = typeName.getIntValue();
        if (! juce::isPositiveAndBelow (type, typeNames.size()))
            return "unknown effect type '" + typeName + "'";

        float x = 0.0f, y = 0.0f;
        if (! readNumber (tokens[xIndex + 1], x) || ! readNumber (tokens[xIndex + 3], y))
            return "x and y need numbers";

        const int rest = tokens.size() - (xIndex + 4);
        if (rest > 1 || (rest == 1 && tokens[xIndex + 4] != "bypass"))
            return "only 'bypass' may follow y";

        preset.parameterValues.emplace_back (slotParameterId (slot, effectType), (float) type);
        preset.parameterValues.emplace_back (slotParameterId (slot, xControl), x);
        preset.parameterValues.emplace_back (slotParameterId (slot, yControl), y);
        if (rest == 1)
            preset.parameterValues.emplace_back (slotParameterId (slot, bypass), 1.0f);
        return {};
    }

    juce::String parseSequence (const juce::StringArray& tokens, PresetDescription& preset, int axis)
    {
        const juce::String usage = tokens[0] + " needs: " + tokens[0] + " S RATE STEPS DIRECTION : V1 ... V16";
        int slot = 0;
        // For 'xseq 1 1/16 8 --> : 0 0.5 1', the colon is token 5 and three values follow; at
        // least one and at most numSequencerSteps values are allowed.
        if (! readSlot (tokens[1], slot) || tokens[5] != ":" || tokens.size() < 7 || tokens.size() > 6 + numSequencerSteps)
            return usage;

        float rate = 0.0f, steps = 0.0f;
        // A rate written as 1/16 is stored as 16, the same as writing 16.
        if (! readNumber (tokens[2].startsWith ("1/") ? tokens[2].substring (2) : tokens[2], rate)
            || ! readNumber (tokens[3], steps))
            return usage;

        const int direction = juce::StringArray { "-->", "<--", "???" }.indexOf (tokens[4]);
        if (direction < 0)
            return "the direction is -->, <-- or ???";

        std::vector<float> values;
        for (int i = 6; i < tokens.size(); ++i)
        {
            float value = 0.0f;
            if (! readNumber (tokens[i], value) || value < 0.0f || value > 1.0f)
                return "step values are numbers from 0 to 1";
            values.push_back (value);
        }

        const bool x = axis == 0;
        preset.parameterValues.emplace_back (slotParameterId (slot, x ? xSeqActive : ySeqActive), 1.0f);
        preset.parameterValues.emplace_back (slotParameterId (slot, x ? xSeqDivisions : ySeqDivisions), rate);
        preset.parameterValues.emplace_back (slotParameterId (slot, x ? xSeqSteps : ySeqSteps), steps);
        preset.parameterValues.emplace_back (slotParameterId (slot, x ? xSeqDirection : ySeqDirection), (float) direction);
        // The row is keyed by slot and axis, 0 for X and 1 for Y; apply writes its values to steps
        // 0 onward.
        preset.stepRows.push_back ({ { slot, axis }, values });
        return {};
    }
};
} // namespace

ParseResult parse (const juce::String& text, const juce::StringArray& typeNames)
{
    ParseResult result;
    LineParser parser { typeNames, result.presets };

    juce::StringArray lines;
    lines.addLines (text);
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (line.isEmpty())
            continue;
        // Line numbers count from 1 and include blank and comment lines; a failure returns no
        // presets at all.
        if (const auto error = parser.parseLine (line); error.isNotEmpty())
            return { {}, "line " + juce::String (i + 1) + ": " + error };
    }
    return result;
}

juce::String apply (const PresetDescription& preset, TorvelleAudioProcessor& processor)
{
    // Resetting every parameter first brings any value the preset does not name back to its
    // default.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    processor.clearSequences();

    for (const auto& [id, value] : preset.parameterValues)
    {
        auto* parameter = processor.getParameterTree().getParameter (id);
        if (parameter == nullptr)
            return preset.name + ": unknown parameter '" + id + "'";
        const auto& range = parameter->getNormalisableRange();
        // On an unknown or out-of-range value, the parameters already set stay set and the name is
        // not applied.
        if (value < range.start || value > range.end)
            return preset.name + ": " + id + " " + juce::String (value) + " is outside " + juce::String (range.start) + " to " + juce::String (range.end);
        parameter->setValueNotifyingHost (range.convertTo0to1 (value));
    }

    for (const auto& [row, values] : preset.stepRows)
    {
        // Steps past the listed values stay as clearSequences left them.
        for (size_t i = 0; i < values.size(); ++i)
            processor.getSteps().setValue (row.first, row.second, (int) i, values[i]);
    }

    processor.setPresetName (preset.name);
    return {};
}
} // namespace Torvelle::presetBank
