/*
 * Turns a state document into the values that loading it would set, with one flag per section
 * found. A document whose root is not a state document gives a preset with every flag false.
 * Otherwise the parameters, step rows and name are each optional.
 */
#include "ProgramPreset.h"

#include "core/engine/PluginIdentity.h"

namespace Torvelle
{
ProgramPreset ProgramPreset::fromDocument (const juce::XmlElement& xml, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    using namespace stateDocument;

    ProgramPreset preset;
    const auto tree = juce::ValueTree::fromXml (xml);
    if (! tree.hasType (rootTag))
        return preset;
    preset.isState = true;

    // As the parameter tree's load does: the last child naming a parameter sets it, a value that is
    // missing or not finite leaves the default.
    if (const auto parameterTree = tree.getChildWithName (identity::productName); parameterTree.isValid())
    {
        const auto finite = withFiniteParameterValues (parameterTree);
        preset.hasParameters = true;
        // One value per parameter, in host order, so that index i lines up with
        // getParameters()[i].
        for (auto* parameter : parameters)
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            // A parameter that is not ranged keeps its default.
            float value = parameter->getDefaultValue();
            if (ranged != nullptr)
            {
                // The loop does not stop at a match, so with two children for one id the later one
                // wins. A child without a value gives the default.
                for (const auto& child : finite)
                    if (child.getProperty ("id").toString() == ranged->paramID)
                        value = child.hasProperty ("value") ? ranged->convertTo0to1 ((float) child.getProperty ("value"))
                                                            : ranged->getDefaultValue();
            }
            preset.parameterValues.push_back (value);
        }
    }

    if (const auto sequences = tree.getChildWithName (sequencesTag); sequences.isValid())
    {
        preset.hasSequences = true;
        // The inner loop runs over two axes to fill the two axis rows that stepValues holds per
        // slot.
        for (int slot = 0; slot < numSlots; ++slot)
            for (int axis = 0; axis < 2; ++axis)
                preset.stepValues[(size_t) slot][(size_t) axis] = parseStepRow (sequences.getProperty (stepRowName (slot, axis)).toString());
    }

    // The name is taken whenever the attribute exists, even when it is empty.
    if (const auto metadata = tree.getChildWithName (metadataTag); metadata.isValid() && metadata.hasProperty (presetNameAttribute))
    {
        preset.hasName = true;
        preset.name = metadata.getProperty (presetNameAttribute).toString();
    }
    return preset;
}
} // namespace Torvelle
