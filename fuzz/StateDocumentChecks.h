#pragma once

#include "core/engine/StateDocument.h"

#include <juce_data_structures/juce_data_structures.h>

// Walks a parsed state document the way the processor's load does: the parameter tree with its
// non-finite values removed, every step row, the preset name and the view modes.
inline void readStateDocument (const juce::XmlElement& xml)
{
    using namespace Torvelle::stateDocument;
    const auto tree = juce::ValueTree::fromXml (xml);
    if (! tree.hasType (rootTag))
        return;

    if (const auto parameters = tree.getChildWithName ("Torvelle"); parameters.isValid())
        for (const auto& child : withFiniteParameterValues (parameters))
            (void) (float) child.getProperty ("value");

    if (const auto sequences = tree.getChildWithName (sequencesTag); sequences.isValid())
        for (int slot = 0; slot < Torvelle::numSlots; ++slot)
            for (int axis = 0; axis < 2; ++axis)
                (void) parseStepRow (sequences.getProperty (stepRowName (slot, axis)).toString());

    if (const auto metadata = tree.getChildWithName (metadataTag); metadata.isValid())
        (void) metadata.getProperty (presetNameAttribute).toString();

    ViewModes modes {};
    (void) applyViewModes (xml.getStringAttribute (viewModesAttribute), modes);
}
