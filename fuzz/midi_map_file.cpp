// A MIDI map file's text, read as the map's load reads it: the root must carry the map's tag, and
// every child names a parameter with its controller number.
#include "core/engine/BoundedXml.h"
#include "core/engine/NumberText.h"

#include <juce_data_structures/juce_data_structures.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto xml = Torvelle::boundedXml::parseData (data, size);
    if (xml == nullptr || xml->getTagName() != "Torvelle_MIDI_MAP")
        return 0;

    const auto tree = juce::ValueTree::fromXml (*xml);
    for (const auto& child : tree)
    {
        const auto& controller = child.getProperty ("cc");
        (void) juce::XmlElement::isValidXmlName (child.getType().toString());
        (void) (Torvelle::hasOverlongDigits (controller.toString(), 9) ? -1 : (int) controller);
    }
    (void) tree.createXml()->toString();
    return 0;
}
