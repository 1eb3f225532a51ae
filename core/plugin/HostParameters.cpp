/*
 * Builds a JUCE value-tree parameter from a definition. The definition's start, end, interval and
 * skew form the range, its label becomes the unit, and only value-text kinds other than plain
 * numbers replace the framework's default text.
 */
#include "HostParameters.h"

namespace Torvelle
{
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterDefinition& definition, const juce::String& id, const juce::String& name)
{
    auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes().withLabel (definition.label);

    if (definition.text != ValueText::number)
        attributes = attributes.withStringFromValueFunction ([kind = definition.text] (float value, int) { return valueToText (kind, value); });

    // The captured value-text kind turns each value into text through valueToText.
    return std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
        juce::ParameterID { id, 1 },
        name,
        juce::NormalisableRange<float> (definition.start, definition.end, definition.interval, definition.skew),
        definition.defaultValue,
        attributes);
}
} // namespace Torvelle
