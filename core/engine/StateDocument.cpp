#include "StateDocument.h"

#include "BoundedXml.h"
#include "NumberText.h"

#include <cmath>

namespace Torvelle::stateDocument
{
namespace
{
constexpr juce::uint32 dataBlockMagic = 0x21324356; // "VC2!" read as a little-endian word
constexpr int dataBlockHeaderSize = 8;

// Parses JSON text that must be an array; anything else (including a parse error) gives nothing.
const juce::Array<juce::var>* parseArray (const juce::String& json, juce::var& holder)
{
    if (json.isEmpty() || hasOverlongDigits (json) || juce::JSON::parse (json, holder).failed())
        return nullptr;
    return holder.getArray();
}
} // namespace

juce::String stepRowName (int slot, int axis)
{
    return "seq_" + juce::String (slot) + "_" + juce::String (axis);
}

juce::String stepRowToJson (const StepValues& values)
{
    juce::Array<juce::var> row;
    for (const float value : values)
        row.add ((double) value);
    return juce::JSON::toString (row, true);
}

StepValues parseStepRow (const juce::String& json)
{
    StepValues values {};
    juce::var holder;
    if (const auto* array = parseArray (json, holder))
    {
        for (int j = 0; j < juce::jmin (array->size(), numSequencerSteps); ++j)
        {
            const auto value = (float) (double) array->getReference (j);
            // A NaN or infinity would reach the control signal and silence the slot.
            values[(size_t) j] = std::isfinite (value) ? value : 0.0f;
        }
    }
    return values;
}

juce::ValueTree withFiniteParameterValues (const juce::ValueTree& parameterTree)
{
    auto copy = parameterTree.createCopy();
    for (int i = copy.getNumChildren(); --i >= 0;)
    {
        const auto& value = copy.getChild (i).getProperty ("value");
        if (! value.isVoid() && (hasOverlongDigits (value.toString()) || ! std::isfinite ((double) value)))
            copy.removeChild (i, nullptr);
    }
    return copy;
}

juce::String viewModesToJson (const ViewModes& modes)
{
    juce::Array<juce::var> array;
    for (const int mode : modes)
        array.add (mode);
    return juce::JSON::toString (array, true);
}

bool applyViewModes (const juce::String& json, ViewModes& modes)
{
    juce::var holder;
    const auto* array = parseArray (json, holder);
    if (array == nullptr)
        return false;

    for (int i = 0; i < juce::jmin (array->size(), numSlots); ++i)
    {
        // Only the three views exist; any other number would index past the editor's columns.
        const auto value = (double) array->getReference (i);
        if (value > -1.0 && value < (double) numViewModes)
            modes[(size_t) i] = (int) value;
    }
    return true;
}

void writeDataBlock (const juce::XmlElement& xml, juce::MemoryBlock& destination)
{
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto length = text.getNumBytesAsUTF8();

    destination.reset();
    juce::MemoryOutputStream out (destination, false);
    out.writeInt ((int) dataBlockMagic);
    out.writeInt ((int) length);
    out.write (text.toRawUTF8(), length);
    out.writeByte (0);
}

std::unique_ptr<juce::XmlElement> readDataBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= dataBlockHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != dataBlockMagic)
        return {};

    // A length with its top bit set reads as negative and is refused, as is 0.
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return {};

    return boundedXml::parseData (bytes + dataBlockHeaderSize, (size_t) juce::jmin (length, sizeInBytes - dataBlockHeaderSize));
}
} // namespace Torvelle::stateDocument
