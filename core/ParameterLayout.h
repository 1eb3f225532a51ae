#pragma once

#include "ChainSize.h"
#include "effects/EffectTypeCount.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <limits>

namespace Torvelle
{
enum class ValueText
{
    number,
    integer,
    onOff,
    rate,
    direction,
    decibels,
    percent
};

struct ParameterDefinition
{
    const char* id;     // full identifier, or the prefix for slot parameters
    const char* name;   // full name, or the suffix after "FX n " for slot parameters
    const char* label;
    float start, end, interval, skew, defaultValue;
    ValueText text;
};

// The twelve parameters of every slot, in host order.
enum SlotParameter
{
    xControl,
    yControl,
    effectType,
    bypass,
    xSeqActive,
    xSeqDivisions,
    xSeqSteps,
    xSeqDirection,
    ySeqActive,
    ySeqDivisions,
    ySeqSteps,
    ySeqDirection,
    numSlotParameters
};

inline constexpr std::array<ParameterDefinition, numSlotParameters> slotParameterDefinitions { {
    { "x_ctl_", "X", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, ValueText::number },
    { "y_ctl_", "Y", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, ValueText::number },
    { "fx_type_ctl_", "Type", "", 0.0f, (float) (numEffectTypes - 1), 1.0f, 1.0f, 0.0f, ValueText::integer },
    { "bypass_", "Bypass", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff },
    { "x_seq_active_", "X Seq Active", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff },
    { "x_seq_divisions_", "X Seq Rate", "", 1.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::rate },
    { "x_seq_steps_", "X Seq Steps", "", 2.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::integer },
    { "x_seq_direction_", "X Seq Direction", "", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, ValueText::direction },
    { "y_seq_active_", "Y Seq Active", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff },
    { "y_seq_divisions_", "Y Seq Rate", "", 1.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::rate },
    { "y_seq_steps_", "Y Seq Steps", "", 2.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::integer },
    { "y_seq_direction_", "Y Seq Direction", "", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, ValueText::direction },
} };

enum GlobalParameter
{
    inputAmp,
    outputAmp,
    dryWet,
    numGlobalParameters
};

inline constexpr std::array<ParameterDefinition, numGlobalParameters> globalParameterDefinitions { {
    { "Input_Amp", "Input Amp", "dB", -70.0f, 6.0f, 0.001f, 1.5f, 0.0f, ValueText::decibels },
    { "Output_Amp", "Output Amp", "dB", -70.0f, 6.0f, 0.001f, 1.5f, 0.0f, ValueText::decibels },
    { "Dry_Wet", "Dry/Wet", "%", 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, ValueText::percent },
} };

inline constexpr int numParameters = numSlots * numSlotParameters + numGlobalParameters;

juce::String slotParameterId (int slot, SlotParameter parameter);
juce::String slotParameterName (int slot, SlotParameter parameter);

// Text shown for a parameter value; empty for ValueText::number, which leaves the framework's default.
juce::String valueToText (ValueText kind, float value);

// Rounds to the nearest integer with halves going to the even neighbour, as the choice readers do.
// Inline, as the audio thread rounds several choices every block. rint gives what nearbyint gives
// without saving the floating-point state around it.
inline int roundHalfEven (float value) noexcept
{
    // Beyond the range of int the conversion would be undefined: such values saturate, NaN gives 0.
    if (std::isnan (value))
        return 0;
    const double rounded = std::rint ((double) value);
    if (rounded >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) rounded;
}
} // namespace Torvelle
