/*
 * Converts between the live state and one XML document. createXml gathers the parameter tree, one
 * JSON string per step row and the preset name under a root, then adds the MIDI map element and
 * the view-mode attribute when asked. load reads the same parts back, each only when present, and
 * changes nothing unless the root tag matches.
 */
#include "PluginState.h"

namespace Torvelle
{
PluginState::PluginState (juce::AudioProcessorValueTreeState& parameterTree, StepStore& stepValues, MidiControllerMap& map, BlockViewModes& modes)
    : parameters (parameterTree), steps (stepValues), midiMap (map), viewModes (modes)
{
}

std::unique_ptr<juce::XmlElement> PluginState::createXml (const juce::String& presetName, bool includeMidiMap, bool includeViewModes) const
{
    using namespace stateDocument;

    juce::ValueTree sequences (sequencesTag);
    // One property per slot and axis, named by stepRowName.
    for (int slot = 0; slot < numSlots; ++slot)
        for (int axis = 0; axis < StepStore::numAxes; ++axis)
            sequences.setProperty (stepRowName (slot, axis), stepRowToJson (steps.getRow (slot, axis)), nullptr);

    juce::ValueTree metadata (metadataTag);
    metadata.setProperty (presetNameAttribute, presetName, nullptr);

    juce::ValueTree root (rootTag);
    root.appendChild (parameters.copyState(), nullptr);
    root.appendChild (sequences, nullptr);
    root.appendChild (metadata, nullptr);

    auto xml = root.createXml();
    // release hands ownership of the map element to the root element.
    if (includeMidiMap)
        xml->addChildElement (midiMap.createXml().release());
    if (includeViewModes)
        xml->setAttribute (viewModesAttribute, viewModesToJson (viewModes.getAll()));
    return xml;
}

bool PluginState::load (const juce::XmlElement& xml, juce::String& presetName, bool loadMidiMap, bool loadViewModes)
{
    using namespace stateDocument;

    const auto tree = juce::ValueTree::fromXml (xml);
    // A document with a different root tag returns here, before anything changes.
    if (! tree.hasType (rootTag))
        return false;

    // The framework sets every parameter from its PARAM child, or to its default when there is none.
    if (const auto parameterTree = tree.getChildWithName (parameters.state.getType()); parameterTree.isValid())
        parameters.replaceState (withFiniteParameterValues (parameterTree));

    if (const auto sequences = tree.getChildWithName (sequencesTag); sequences.isValid())
    {
        // Once the sequences child exists, every row is set, including rows it has no property
        // for.
        for (int slot = 0; slot < numSlots; ++slot)
            for (int axis = 0; axis < StepStore::numAxes; ++axis)
                steps.setRow (slot, axis, parseStepRow (sequences.getProperty (stepRowName (slot, axis)).toString()));
        steps.markReplaced();
    }

    if (const auto metadata = tree.getChildWithName (metadataTag); metadata.isValid())
        presetName = metadata.getProperty (presetNameAttribute, presetName).toString();

    if (loadMidiMap)
    {
        const auto mapTag = MidiControllerMap::getType().toString();
        for (const auto* child : xml.getChildIterator())
        {
            // Only the first map element is loaded.
            if (child->getTagName() == mapTag)
            {
                midiMap.loadFromXml (*child);
                break;
            }
        }
    }

    if (loadViewModes)
    {
        auto modes = viewModes.getAll();
        // The modes start from the current ones and are replaced only when applyViewModes reports
        // success.
        if (applyViewModes (xml.getStringAttribute (viewModesAttribute), modes))
            viewModes.replaceAll (modes);
    }
    // True once the root tag matched, whichever parts were present.
    return true;
}
} // namespace Torvelle
