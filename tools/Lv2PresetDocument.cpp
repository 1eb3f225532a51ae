/*
 * Builds the Turtle text that publishes the plug-in's factory presets to LV2 hosts. Preset and
 * bank IRIs come from percent-encoding each folder and name under the plug-in URI. presetsDocument
 * declares each distinct folder once as a bank, then gives one preset block per preset, with its
 * state as base-64 text. manifestWithPresets rewrites the bundle's manifest so that it names every
 * preset and points, through rdfs:seeAlso, to the file holding presetsDocument's output. Both
 * functions must get the same preset list, or the manifest names presets that the presets file
 * does not describe.
 */
#include "Lv2PresetDocument.h"

namespace Torvelle::lv2Preset
{
namespace
{
constexpr const char* manifestSectionStart = "# The factory presets, declared by torvelle-make-host-presets.";

// Works on the UTF-8 bytes, so a byte outside the unreserved set becomes %XX. "MIDI Pad" gives
// "MIDI%20Pad", and "é", which is two bytes, gives "%C3%A9".
juce::String percentEncoded (const juce::String& text)
{
    juce::String encoded;
    for (const auto* byte = text.toRawUTF8(); *byte != 0; ++byte)
    {
        const auto c = (unsigned char) *byte;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~')
            encoded << (char) c;
        else
            encoded << '%' << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
    }
    return encoded;
}

// A Turtle string literal: quotes, backslashes and line breaks escaped.
juce::String literal (const juce::String& text)
{
    // Backslashes are doubled first; otherwise the backslashes added in front of quotes would be
    // doubled too.
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n").replace ("\r", "\\r") + "\"";
}

} // namespace

juce::String presetUri (const juce::String& pluginUri, const juce::String& folder, const juce::String& name)
{
    // An empty folder adds no path segment, so a top-level preset gets "<plug-in
    // URI>/presets/Name" and one in the MIDI folder gets "<plug-in URI>/presets/MIDI/Name".
    return pluginUri + "/presets/" + (folder.isEmpty() ? juce::String() : percentEncoded (folder) + "/") + percentEncoded (name);
}

juce::String bankUri (const juce::String& pluginUri, const juce::String& folder)
{
    return pluginUri + "/banks/" + percentEncoded (folder);
}

juce::String stateProperty (const juce::String& pluginUri)
{
    // JUCE's LV2 client (juce_LV2_Client.cpp) stores and retrieves the state as an atom:String
    // under "<plug-in URI>:StateString", holding MemoryBlock::toBase64Encoding of the state.
    return pluginUri + ":StateString";
}

juce::String presetBlock (const juce::String& pluginUri, const juce::String& uri, const juce::String& label,
                          const juce::String& bank, const juce::MemoryBlock& state)
{
    juce::String block;
    block << "<" << uri << ">\n"
          << "\ta pset:Preset ;\n"
          << "\tlv2:appliesTo <" << pluginUri << "> ;\n";
    // An empty label or bank leaves its triple out, and the block still ends with the state
    // property and " .".
    if (label.isNotEmpty())
        block << "\trdfs:label " << literal (label) << " ;\n";
    if (bank.isNotEmpty())
        block << "\tpset:bank <" << bank << "> ;\n";
    block << "\tstate:state [\n"
          << "\t\t<" << stateProperty (pluginUri) << "> " << literal (state.toBase64Encoding()) << "\n"
          << "\t] .\n";
    return block;
}

juce::String presetsDocument (const juce::String& pluginUri, const std::vector<Description>& presets)
{
    juce::String document (turtlePrefixes);

    // Each folder is listed once, in the order it is first met; a repeated folder adds no second
    // bank declaration.
    juce::StringArray banks;
    for (const auto& preset : presets)
        if (preset.folder.isNotEmpty())
            banks.addIfNotAlreadyThere (preset.folder);
    for (const auto& bank : banks)
        document << "\n<" << bankUri (pluginUri, bank) << ">\n"
                 << "\ta pset:Bank ;\n"
                 << "\trdfs:label " << literal (bank) << " .\n";

    // A preset's pset:bank IRI comes from the same bankUri call as the bank declared above, so the
    // two always match.
    for (const auto& preset : presets)
        document << "\n"
                 << presetBlock (pluginUri, presetUri (pluginUri, preset.folder, preset.name), preset.name,
                                 preset.folder.isEmpty() ? juce::String() : bankUri (pluginUri, preset.folder), preset.state);
    return document;
}

// Keeps the manifest up to the marker line (all of it when there is no marker), trims trailing
// blank space, then appends the marker and one entry per preset. Everything after an earlier
// marker is dropped, so running again replaces the section instead of adding a second one.
juce::String manifestWithPresets (const juce::String& manifest, const juce::String& pluginUri,
                                  const std::vector<Description>& presets, const juce::String& presetsFileName)
{
    // Full IRIs, so that the section does not depend on the prefixes JUCE's part declares.
    auto result = manifest.upToFirstOccurrenceOf (manifestSectionStart, false, false).trimEnd() + "\n\n" + manifestSectionStart + "\n";
    for (const auto& preset : presets)
        result << "\n<" << presetUri (pluginUri, preset.folder, preset.name) << ">\n"
               << "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
               << "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" << pluginUri << "> ;\n"
               << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <" << presetsFileName << "> .\n";
    return result;
}
} // namespace Torvelle::lv2Preset
