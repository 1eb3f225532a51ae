/*
 * Checks the processor's parameters against tables. There are 75 in host order: six slots of
 * twelve followed by three globals, each with its ID, name, unit label, range, default and default
 * text. The entries for slots 1 to 5 come from the slot-0 table by rewriting the trailing digit of
 * the ID and the number in the name. Further tests cover value texts, how choice texts round, the
 * single host program, and the processor's name, MIDI and bus support.
 */
#include "core/plugin/TorvelleAudioProcessor.h"

#include <gtest/gtest.h>

using namespace Torvelle;

namespace
{
// Range and default are in real units, not normalised. defaultText is nullptr where the default's
// text is not checked.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
    const char* defaultText;
};

// Slot 0's parameters; the other slots differ only in the number.
const ExpectedParameter slotZero[] = {
    { "x_ctl_0", "FX 1 X", "", 0, 1, 0.001f, 1, 0, nullptr },
    { "y_ctl_0", "FX 1 Y", "", 0, 1, 0.001f, 1, 0, nullptr },
    { "fx_type_ctl_0", "FX 1 Type", "", 0, 23, 1, 1, 0, "0" },
    { "bypass_0", "FX 1 Bypass", "", 0, 1, 1, 1, 0, "OFF" },
    { "x_seq_active_0", "FX 1 X Seq Active", "", 0, 1, 1, 1, 0, "OFF" },
    { "x_seq_divisions_0", "FX 1 X Seq Rate", "", 1, 16, 1, 1, 16, "1/16" },
    { "x_seq_steps_0", "FX 1 X Seq Steps", "", 2, 16, 1, 1, 16, "16" },
    { "x_seq_direction_0", "FX 1 X Seq Direction", "", 0, 2, 1, 1, 0, "-->" },
    { "y_seq_active_0", "FX 1 Y Seq Active", "", 0, 1, 1, 1, 0, "OFF" },
    { "y_seq_divisions_0", "FX 1 Y Seq Rate", "", 1, 16, 1, 1, 16, "1/16" },
    { "y_seq_steps_0", "FX 1 Y Seq Steps", "", 2, 16, 1, 1, 16, "16" },
    { "y_seq_direction_0", "FX 1 Y Seq Direction", "", 0, 2, 1, 1, 0, "-->" },
};

// These fill host indices 72 to 74, after the six slots.
const ExpectedParameter globals[] = {
    { "Input_Amp", "Input Amp", "dB", -70, 6, 0.001f, 1.5f, 0, "+0.00 dB" },
    { "Output_Amp", "Output Amp", "dB", -70, 6, 0.001f, 1.5f, 0, "+0.00 dB" },
    { "Dry_Wet", "Dry/Wet", "%", 0, 100, 0.1f, 1, 100, "100.00 %" },
};

juce::RangedAudioParameter& parameterAt (TorvelleAudioProcessor& processor, int index)
{
    // The index follows host order, and the cast expects each parameter to be a
    // RangedAudioParameter.
    return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
}

void expectParameter (TorvelleAudioProcessor& processor, int index, const ExpectedParameter& expected, const juce::String& id, const juce::String& name)
{
    SCOPED_TRACE ("parameter " + std::to_string (index));
    auto& parameter = parameterAt (processor, index);
    const auto& range = parameter.getNormalisableRange();
    EXPECT_EQ (parameter.getParameterID(), id);
    // getName takes a maximum length, and 100 keeps every name whole.
    EXPECT_EQ (parameter.getName (100), name);
    EXPECT_EQ (parameter.getLabel(), expected.label);
    EXPECT_EQ (range.start, expected.start);
    EXPECT_EQ (range.end, expected.end);
    EXPECT_FLOAT_EQ (range.interval, expected.interval);
    EXPECT_FLOAT_EQ (range.skew, expected.skew);
    // getDefaultValue is normalised, so it is mapped back to the real range before comparing.
    // Dry_Wet's 1.0 becomes 100.
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter.getDefaultValue()), expected.defaultValue);
    EXPECT_TRUE (parameter.isAutomatable());
    EXPECT_FALSE (parameter.isMetaParameter());
    // Every parameter must report itself as neither discrete nor boolean, bypass and the
    // choice-like ones included.
    EXPECT_FALSE (parameter.isDiscrete());
    EXPECT_FALSE (parameter.isBoolean());
    if (expected.defaultText != nullptr)
        EXPECT_EQ (parameter.getText (parameter.getDefaultValue(), 100), expected.defaultText);
}
} // namespace

TEST (Parameters, SeventyFiveInHostOrderWithTabledRangesAndDefaults)
{
    TorvelleAudioProcessor processor;
    ASSERT_EQ (processor.getParameters().size(), 75);

    for (int slot = 0; slot < 6; ++slot)
        for (int p = 0; p < 12; ++p)
        {
            const auto& expected = slotZero[p];
            // The ID drops its final 0 and takes the slot number, so x_ctl_0 for slot 3 gives
            // x_ctl_3. This holds because slot 0's IDs end in one digit and slot numbers stay
            // below 10.
            const auto id = juce::String (expected.id).dropLastCharacters (1) + juce::String (slot);
            // substring(4) drops "FX 1" and keeps the rest, so slot 3 turns "FX 1 X Seq Rate" into
            // "FX 4 X Seq Rate".
            const auto name = "FX " + juce::String (slot + 1) + juce::String (expected.name).substring (4);
            expectParameter (processor, slot * 12 + p, expected, id, name);
            // p serves as both table position and SlotParameter value, so the enumerators must
            // follow the table's order.
            EXPECT_EQ (Torvelle::slotParameterId (slot, (Torvelle::SlotParameter) p), id);
        }

    for (int g = 0; g < 3; ++g)
        expectParameter (processor, 72 + g, globals[g], globals[g].id, globals[g].name);

    // Spot-checks the last slot entry, 5 * 12 + 11 = 71, against literal strings rather than
    // derived ones.
    EXPECT_EQ (parameterAt (processor, 71).getName (100), "FX 6 Y Seq Direction");
    EXPECT_EQ (parameterAt (processor, 71).getParameterID(), "y_seq_direction_5");
}

TEST (Parameters, ValueTexts)
{
    TorvelleAudioProcessor processor;
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    const Case cases[] = {
        { "Input_Amp", -70.0f, "-INF dB" },
        { "Input_Amp", 0.0f, "+0.00 dB" },
        { "Input_Amp", 6.0f, "+6.00 dB" },
        { "Output_Amp", -12.3f, "-12.30 dB" },
        { "Dry_Wet", 100.0f, "100.00 %" },
        { "Dry_Wet", 33.3f, "33.30 %" },
        { "x_seq_divisions_0", 16.0f, "1/16" },
        { "x_seq_divisions_0", 1.0f, "1/1" },
        { "x_seq_direction_0", 0.0f, "-->" },
        { "x_seq_direction_0", 1.0f, "<--" },
        { "x_seq_direction_0", 2.0f, "???" },
        { "bypass_3", 1.0f, "ON" },
        { "fx_type_ctl_2", 23.0f, "23" },
        { "y_seq_steps_5", 2.0f, "2" },
    };

    for (const auto& c : cases)
    {
        auto* parameter = processor.getParameterTree().getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (c.value), 100), c.text) << c.id << " at " << c.value;
    }
}

TEST (Parameters, ChoiceTextsRoundHalvesToEven)
{
    // Ties round to even, so 2.5 gives "2" and 3.5 gives "4". A direction of 2.6 rounds to 3,
    // which has no text and gives an empty string, while 0.5 rounds to 0.
    EXPECT_EQ (Torvelle::valueToText (Torvelle::ValueText::integer, 2.5f), "2");
    EXPECT_EQ (Torvelle::valueToText (Torvelle::ValueText::integer, 3.5f), "4");
    EXPECT_EQ (Torvelle::valueToText (Torvelle::ValueText::direction, 2.6f), "");
    EXPECT_EQ (Torvelle::valueToText (Torvelle::ValueText::direction, 0.5f), "-->");
}

TEST (HostPrograms, OneUnnamedProgramThatChangesNothing)
{
    TorvelleAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    processor.getParameterTree().getParameter ("x_ctl_0")->setValueNotifyingHost (0.25f);
    processor.setCurrentProgram (0);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getProgramName (0), "");
    // x_ctl_0 spans 0 to 1, so its raw value equals the normalised 0.25 set above. This shows that
    // choosing the program resets nothing and that renaming is ignored.
    EXPECT_FLOAT_EQ (processor.getParameterTree().getRawParameterValue ("x_ctl_0")->load(), 0.25f);
}

TEST (Identity, NameBusesAndMidi)
{
    TorvelleAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Torvelle");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    auto layout = processor.getBusesLayout();
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));
    // Only stereo in and out is accepted: a mono input is refused, and so is 5.1 on both sides.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}
