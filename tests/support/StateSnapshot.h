/*
 * Captures a processor's saved state, compares it and prints it, and puts a processor into a known
 * or a random state. of() copies the parameters in plain units, the step values of both axes, the
 * preset name, the view modes and the MIDI map as one-line XML. operator== compares all six, and
 * operator<< prints them, so a failed equality check shows both sides. isSane, resetState and
 * randomiseState act on the processor itself rather than on a snapshot.
 */
#pragma once

#include "core/plugin/TorvelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <vector>

namespace TorvelleTest
{
// Everything the saved state carries, copied out of a processor for comparison.
struct StateSnapshot
{
    std::vector<float> parameters; // in their own ranges, in parameter order
    std::vector<float> stepsX, stepsY; // slot by slot, 16 each
    juce::String presetName;
    std::array<int, Torvelle::numSlots> viewModes {};
    juce::String midiMap;

    static StateSnapshot of (Torvelle::TorvelleAudioProcessor& processor)
    {
        StateSnapshot snapshot;
        for (auto* parameter : processor.getParameters())
        {
            // Every parameter is taken to be a RangedAudioParameter, whose convertFrom0to1 turns
            // the stored normalised value back into its own range.
            auto* ranged = static_cast<juce::RangedAudioParameter*> (parameter);
            snapshot.parameters.push_back (ranged->convertFrom0to1 (ranged->getValue()));
        }
        // Axis 0 fills stepsX and axis 1 fills stepsY, so index slot * numSequencerSteps + step
        // addresses the same step in both.
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
            {
                snapshot.stepsX.push_back (processor.getSteps().getValue (slot, 0, step));
                snapshot.stepsY.push_back (processor.getSteps().getValue (slot, 1, step));
            }
        snapshot.presetName = processor.getPresetName();
        snapshot.viewModes = processor.getViewModes().getAll();
        // The map is kept as single-line text without a header, so two maps are equal only when
        // their XML prints identically.
        snapshot.midiMap = processor.getMidiMap().createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        return snapshot;
    }

    float& parameter (Torvelle::TorvelleAudioProcessor& processor, const juce::String& id)
    {
        // getParameterIndex is the position in getParameters(), the same order of() filled, so a
        // test can change one expected value through this reference.
        return parameters[(size_t) processor.getParameterTree().getParameter (id)->getParameterIndex()];
    }

    bool operator== (const StateSnapshot& other) const
    {
        // Floats are compared exactly, so a save and load must give back every value unchanged.
        return parameters == other.parameters && stepsX == other.stepsX && stepsY == other.stepsY
            && presetName == other.presetName && viewModes == other.viewModes && midiMap == other.midiMap;
    }
};

inline std::ostream& operator<< (std::ostream& out, const StateSnapshot& snapshot)
{
    // Nine significant digits tell any two distinct floats apart, so values that differ only in
    // their last bit still print differently.
    out << std::setprecision (9) << "name '" << snapshot.presetName << "', views";
    for (const int mode : snapshot.viewModes)
        out << ' ' << mode;
    out << ", map " << snapshot.midiMap << ", parameters";
    for (const float value : snapshot.parameters)
        out << ' ' << value;
    out << ", X steps";
    for (const float value : snapshot.stepsX)
        out << ' ' << value;
    out << ", Y steps";
    for (const float value : snapshot.stepsY)
        out << ' ' << value;
    return out;
}

// The values a state may hold after any load: parameters inside their ranges, finite step values,
// view modes the editor can show and a map under its own tag.
inline ::testing::AssertionResult isSane (Torvelle::TorvelleAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = static_cast<juce::RangedAudioParameter*> (parameter);
        const float value = ranged->convertFrom0to1 (ranged->getValue());
        const auto& range = ranged->getNormalisableRange();
        // Written as a negated test so that a NaN, which fails both comparisons, is reported as
        // well.
        if (! (value >= range.start && value <= range.end))
            return ::testing::AssertionFailure() << ranged->getParameterID() << " = " << value;
    }
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int axis = 0; axis < 2; ++axis)
            for (const float value : processor.getSteps().getRow (slot, axis))
                if (! std::isfinite (value))
                    return ::testing::AssertionFailure() << "step value " << value;
    for (const int mode : processor.getViewModes().getAll())
        if (mode < 0 || mode > 2)
            return ::testing::AssertionFailure() << "view mode " << mode;
    if (processor.getMidiMap().createXml()->getTagName() != "Torvelle_MIDI_MAP")
        return ::testing::AssertionFailure() << "map tag";
    return ::testing::AssertionSuccess();
}

// Every parameter at its default, no steps, the name "INIT", all pads and an empty map.
inline void resetState (Torvelle::TorvelleAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    processor.clearSequences();
    processor.setPresetName ("INIT");
    processor.getViewModes().replaceAll ({ 0, 0, 0, 0, 0, 0 });
    processor.getMidiMap().loadFromXml (juce::XmlElement ("Torvelle_MIDI_MAP"));
    // Taking the replaced marks after every change leaves none from the reset behind.
    processor.getSteps().takeReplaced();
    processor.getViewModes().takeReplaced();
}

// A different legal value for every parameter, random step values, the given name and view modes,
// and two MIDI assignments.
inline void randomiseState (Torvelle::TorvelleAudioProcessor& processor, juce::Random& random, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
    for (int slot = 0; slot < Torvelle::numSlots; ++slot)
        for (int axis = 0; axis < 2; ++axis)
            for (int step = 0; step < Torvelle::numSequencerSteps; ++step)
                processor.getSteps().setValue (slot, axis, step, random.nextFloat());
    processor.setPresetName (name);
    // Modes 1 and 2 on slots 2 and 4 make these views differ from the zeros that resetState sets.
    processor.getViewModes().replaceAll ({ 0, 0, 1, 0, 2, 0 });
    processor.getViewModes().takeReplaced(); // as if the editor had shown them

    juce::XmlElement map ("Torvelle_MIDI_MAP");
    // Two assignments on different slots and axes, under the tag that isSane checks for.
    map.createNewChildElement ("x_ctl_0")->setAttribute ("cc", 74);
    map.createNewChildElement ("y_ctl_3")->setAttribute ("cc", 71);
    processor.getMidiMap().loadFromXml (map);
}
} // namespace TorvelleTest
