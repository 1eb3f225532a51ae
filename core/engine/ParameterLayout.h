#pragma once

#include "ChainSize.h"
#include "FiniteSignal.h"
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

// What a slot control drives; with its axis it names one control of the slot.
enum class SlotControlPurpose
{
    position,
    effectType,
    bypass,
    sequencerSwitch,
    sequencerRate,
    sequencerLength,
    sequencerDirection,
    numPurposes
};

// What the code that handles a slot as a whole does with a control.
enum SlotControlRole : unsigned
{
    movesWithEffect = 1u << 0,        // travels along when its effect is moved to another slot
    randomizedWithPosition = 1u << 1, // drawn by the randomizer's X/Y action
    randomizedWithType = 1u << 2,     // drawn by the randomizer's effect action
    randomizedWithSteps = 1u << 3,    // drawn by the randomizer's sequencer action, with its axis's steps
};

// The axis of a control that belongs to neither X (0) nor Y (1).
inline constexpr int noAxis = -1;

// One row of the slot's controls: the host parameter, and what the control is.
struct SlotControlDefinition : ParameterDefinition
{
    SlotControlPurpose purpose;
    int axis;
    unsigned roles;

    constexpr bool has (SlotControlRole role) const noexcept { return (roles & role) != 0; }
    constexpr bool isSwitch() const noexcept { return text == ValueText::onOff; }
    // Stepped controls take whole numbers; the others are continuous.
    constexpr bool isStepped() const noexcept { return interval >= 1.0f; }
};

inline constexpr unsigned positionRoles = movesWithEffect | randomizedWithPosition;
inline constexpr unsigned sequencerRoles = movesWithEffect | randomizedWithSteps;

inline constexpr std::array<SlotControlDefinition, numSlotParameters> slotParameterDefinitions { {
    { { "x_ctl_", "X", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, ValueText::number }, SlotControlPurpose::position, 0, positionRoles },
    { { "y_ctl_", "Y", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f, ValueText::number }, SlotControlPurpose::position, 1, positionRoles },
    { { "fx_type_ctl_", "Type", "", 0.0f, (float) (numEffectTypes - 1), 1.0f, 1.0f, 0.0f, ValueText::integer },
      SlotControlPurpose::effectType, noAxis, movesWithEffect | randomizedWithType },
    { { "bypass_", "Bypass", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff }, SlotControlPurpose::bypass, noAxis, movesWithEffect },
    { { "x_seq_active_", "X Seq Active", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff }, SlotControlPurpose::sequencerSwitch, 0, sequencerRoles },
    { { "x_seq_divisions_", "X Seq Rate", "", 1.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::rate }, SlotControlPurpose::sequencerRate, 0, sequencerRoles },
    { { "x_seq_steps_", "X Seq Steps", "", 2.0f, (float) numSequencerSteps, 1.0f, 1.0f, (float) numSequencerSteps, ValueText::integer },
      SlotControlPurpose::sequencerLength, 0, sequencerRoles },
    { { "x_seq_direction_", "X Seq Direction", "", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, ValueText::direction }, SlotControlPurpose::sequencerDirection, 0, sequencerRoles },
    { { "y_seq_active_", "Y Seq Active", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, ValueText::onOff }, SlotControlPurpose::sequencerSwitch, 1, sequencerRoles },
    { { "y_seq_divisions_", "Y Seq Rate", "", 1.0f, 16.0f, 1.0f, 1.0f, 16.0f, ValueText::rate }, SlotControlPurpose::sequencerRate, 1, sequencerRoles },
    { { "y_seq_steps_", "Y Seq Steps", "", 2.0f, (float) numSequencerSteps, 1.0f, 1.0f, (float) numSequencerSteps, ValueText::integer },
      SlotControlPurpose::sequencerLength, 1, sequencerRoles },
    { { "y_seq_direction_", "Y Seq Direction", "", 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, ValueText::direction }, SlotControlPurpose::sequencerDirection, 1, sequencerRoles },
} };

namespace detail
{
// Which row serves each purpose on each axis (index 0 for noAxis, 1 for X, 2 for Y).
constexpr auto makeSlotControlIndex()
{
    std::array<std::array<SlotParameter, 3>, (size_t) SlotControlPurpose::numPurposes> index {};
    for (auto& axes : index)
        for (auto& row : axes)
            row = numSlotParameters;
    for (size_t row = 0; row < slotParameterDefinitions.size(); ++row)
        index[(size_t) slotParameterDefinitions[row].purpose][(size_t) (slotParameterDefinitions[row].axis + 1)] = (SlotParameter) row;
    return index;
}

inline constexpr auto slotControlIndex = makeSlotControlIndex();
} // namespace detail

// The control with that purpose on that axis; numSlotParameters if the slot has none.
constexpr SlotParameter slotControl (SlotControlPurpose purpose, int axis = noAxis) noexcept
{
    return detail::slotControlIndex[(size_t) purpose][(size_t) (axis + 1)];
}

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

// A stepped control's raw value as the whole number it stands for, held to the control's range.
inline int steppedValue (SlotParameter control, float raw) noexcept
{
    const auto& definition = slotParameterDefinitions[(size_t) control];
    jassert (definition.isStepped());
    return juce::jlimit ((int) definition.start, (int) definition.end, roundHalfEven (raw));
}

// The effect type a slot's raw type value selects; a value that is not a finite number selects the first.
inline int effectTypeIndex (float raw) noexcept
{
    return steppedValue (effectType, finiteOr (raw, 0.0f));
}
} // namespace Torvelle
