#include "VstPresetFile.h"

#if ! defined (JUCE_VST3_CAN_REPLACE_VST2) || JUCE_VST3_CAN_REPLACE_VST2
 #error "the class ID below is the one JUCE gives a VST3 plug-in that does not replace a VST 2 plug-in"
#endif

namespace Torvelle::vstPreset
{
juce::String componentClassId()
{
    // JUCE's VST3 wrapper declares its component as DECLARE_CLASS_IID (JuceVST3Component, 0xABCDEF01,
    // 0x9182FAEB, manufacturer code, plug-in code); the text form is the four words in hexadecimal.
    const juce::uint32 words[] = { 0xABCDEF01u, 0x9182FAEBu, (juce::uint32) JucePlugin_ManufacturerCode, (juce::uint32) JucePlugin_PluginCode };
    juce::String id;
    for (const auto word : words)
        id << juce::String::formatted ("%08X", (unsigned int) word);
    return id;
}

juce::MemoryBlock fileData (const juce::String& classId, const juce::MemoryBlock& componentState)
{
    jassert (classId.length() == 32);
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    const auto stateSize = (juce::int64) componentState.getSize();

    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);
    out.write (classId.toRawUTF8(), 32);
    out.writeInt64 (headerSize + stateSize);
    out.write (componentState.getData(), componentState.getSize());
    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 (stateSize);
    return out.getMemoryBlock();
}
} // namespace Torvelle::vstPreset
