/*
 * Loads a built plug-in binary through JUCE's host for the format its extension names, then passes
 * a reference processor's settings to it. loadPlugin picks the format, registers that format in
 * the HostedPlugin's manager, finds a description and creates the instance. transferSettings then
 * applies the reference's state in the format's own wrapping, any host preset, and single
 * parameters matched by name, converted for LV2's plain values. describeHostedIdentity reports the
 * description, and for VST 2.4 it also queries the raw AEffect.
 */
#include "PluginHost.h"

#include "Lv2PresetDocument.h"
#include "core/engine/PluginIdentity.h"

#if JUCE_PLUGINHOST_LV2
 #include "Lv2PresetLookup.h"
#endif

namespace Vst2
{
// The VST2 SDK headers are included inside this namespace, so all their declarations are reached
// as Vst2:: names.
struct AEffect;
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
} // namespace Vst2

namespace Torvelle::render
{
namespace
{
enum class Format
{
    vst3,
    lv2,
    vst,
    unknown
};

// Chooses by extension alone: Foo.vst3 gives vst3, and a .lv2 bundle gives lv2 when LV2 hosting is
// built in. A .dll on Windows or a .so elsewhere gives vst, and anything else gives unknown, which
// findDescription reports as a usage error.
Format formatOfBinary (const juce::File& binary)
{
    if (binary.hasFileExtension ("vst3"))
        return Format::vst3;
   #if JUCE_PLUGINHOST_LV2
    if (binary.hasFileExtension ("lv2"))
        return Format::lv2;
   #endif
   #if JUCE_WINDOWS
    if (binary.hasFileExtension ("dll"))
   #else
    if (binary.hasFileExtension ("so"))
   #endif
        return Format::vst;
    return Format::unknown;
}

// JUCE's Windows VST3 host loads the module file it is given, which a bundle keeps in
// Contents/x86_64-win under the bundle's own name, where Windows hosts look for it.
juce::File vst3Module (const juce::File& binary)
{
   #if JUCE_WINDOWS
    // Only a bundle directory is redirected: C:/Plugins/Foo.vst3 becomes
    // C:/Plugins/Foo.vst3/Contents/x86_64-win/Foo.vst3, while a module file is passed on as it is.
    if (binary.isDirectory())
        return binary.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (binary.getFileName());
   #endif
    return binary;
}

#if JUCE_PLUGINHOST_LV2
// The URI of the plug-in that an LV2 bundle's manifest declares, made absolute against the bundle.
juce::String lv2PluginUri (const juce::File& bundle)
{
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    const int declaration = manifest.indexOf ("a lv2:Plugin");
    if (declaration < 0)
        return {};

    // The URI is the last <...> before the declaration: in '<urn:ex:synth> a lv2:Plugin' it is
    // urn:ex:synth, and a '>' past the declaration means there is no such subject.
    const int open = manifest.substring (0, declaration).lastIndexOfChar ('<');
    const int close = manifest.indexOfChar (open, '>');
    if (open < 0 || close < 0 || close > declaration)
        return {};

    const auto uri = manifest.substring (open + 1, close);
    // A URI with a colon is taken as absolute; a relative one such as 'synth' is resolved to the
    // URL of synth inside the bundle.
    if (uri.contains (":"))
        return uri;
    return juce::URL (bundle).getChildURL (uri).toString (false);
}

// JUCE's LV2 host also reads the standard plug-in folders first, and of two bundles declaring
// the same plug-in it keeps the first: report such a copy rather than render through it.
juce::String findShadowingLv2Bundle (juce::LV2PluginFormat& format, const juce::File& bundle, const juce::String& uri)
{
    // Looks at each *.lv2 directory directly inside every default location, not deeper. Returns
    // the first other bundle whose manifest declares the same URI, or an empty string when none
    // does.
    const auto paths = format.getDefaultLocationsToSearch();
    for (int i = 0; i < paths.getNumPaths(); ++i)
        for (const auto& other : paths[i].findChildFiles (juce::File::findDirectories, false, "*.lv2"))
            if (other != bundle && lv2PluginUri (other) == uri)
                return other.getFullPathName();
    return {};
}
#endif

Outcome describeInFormat (juce::AudioPluginFormat& format, const juce::String& identifier, juce::PluginDescription& description)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);
    if (found.isEmpty())
        return { fileError, "no " + format.getName() + " plug-in found in " + identifier };
    description = *found.getFirst();
    return {};
}

Outcome findDescription (const juce::File& binary, Format format, juce::AudioPluginFormatManager& formats, juce::PluginDescription& description)
{
    // Each case adds the one format it needs to the manager, which then owns it; index 0 is that
    // format when the manager starts empty.
    switch (format)
    {
        case Format::vst3:
            formats.addFormat (new juce::VST3PluginFormat());
            return describeInFormat (*formats.getFormat (0), vst3Module (binary).getFullPathName(), description);

        case Format::vst:
            formats.addFormat (new juce::VSTPluginFormat());
            return describeInFormat (*formats.getFormat (0), binary.getFullPathName(), description);

        case Format::lv2:
        {
           #if JUCE_PLUGINHOST_LV2
            auto* lv2 = new juce::LV2PluginFormat();
            formats.addFormat (lv2);
            const auto uri = lv2PluginUri (binary);
            if (uri.isEmpty())
                return { fileError, binary.getFullPathName() + " has no manifest.ttl declaring a plug-in" };
            // The shadow check runs before the scan, so a plug-in that a default folder also
            // provides is refused rather than silently replaced by the other copy.
            if (const auto other = findShadowingLv2Bundle (*lv2, binary, uri); other.isNotEmpty())
                return { fileError, "the LV2 bundle " + other + " declares the same plug-in <" + uri + "> and would be loaded instead; "
                                    "pass that bundle or remove it" };
            // Scanning the bundle's parent folder lets JUCE's LV2 host know this bundle before its
            // URI is looked up.
            lv2->searchPathsForPlugins (juce::FileSearchPath (binary.getParentDirectory().getFullPathName()), false, false);
            return describeInFormat (*lv2, uri, description);
           #else
            break;
           #endif
        }

        case Format::unknown:
            break;
    }
    return { usageError, "--plugin needs " + pluginKindsText() + ": " + binary.getFullPathName() };
}

// A match by identifier is preferred and a match by name is the fallback, so parameters without an
// identifier can only match by name. Names are compared at up to 256 characters.
juce::AudioProcessorParameter* findReferenceParameter (juce::AudioProcessor& reference, const juce::String& key)
{
    for (auto* parameter : reference.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter); withId != nullptr && withId->paramID == key)
            return parameter;
    for (auto* parameter : reference.getParameters())
        if (parameter->getName (256) == key)
            return parameter;
    return nullptr;
}

// The hosted side is matched only by name, and the reference parameter's name is the link between
// the two processors.
juce::AudioProcessorParameter* findHostedParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == name)
            return parameter;
    return nullptr;
}

// LV2 carries parameters as plain values that JUCE's LV2 host maps linearly onto the range
// the plug-in declares; the other formats carry the plug-in's own normalised value.
float hostedValueOf (const juce::AudioProcessorParameter& reference, bool plainValues)
{
    const float normalised = reference.getValue();
    if (! plainValues)
        return normalised;

    // Plain values need a RangedAudioParameter; the cast throws std::bad_cast for any other kind.
    // If a skewed range of 20 to 20000 maps 0.5 to 1000, the hosted value is (1000 − 20) / 19980 ≈
    // 0.049.
    const auto& range = dynamic_cast<const juce::RangedAudioParameter&> (reference).getNormalisableRange();
    return (range.convertFrom0to1 (normalised) - range.start) / (range.end - range.start);
}

#if JUCE_PLUGINHOST_LV2
juce::String lv2StateDocument (const juce::String& pluginUri, const juce::MemoryBlock& state)
{
    // The Turtle prefixes are followed by one preset block for the plug-in URI, which carries the
    // state under a fixed URN.
    return juce::String (lv2Preset::turtlePrefixes) + "\n" + lv2Preset::presetBlock (pluginUri, "urn:torvelle:render-state", {}, {}, state);
}
#endif

// Hands a .vstpreset file to JUCE's VST3 host, which reads it with the VST3 SDK's preset reader and
// gives its chunks to the component and the controller, as VST3 hosts do.
struct Vst3PresetApplier final : juce::ExtensionsVisitor
{
    // Holds only a reference to the preset bytes, so it must not outlive them; applyHostPreset
    // keeps both in one scope.
    explicit Vst3PresetApplier (const juce::MemoryBlock& presetData) : data (presetData) {}

    // JUCE calls this only for a VST3 instance; for any other kind, accepted stays false.
    void visitVST3Client (const VST3Client& client) override { accepted = client.setPreset (data); }

    const juce::MemoryBlock& data;
    bool accepted = false;
};

// Applies a preset of the plug-in's own format as a host's preset menu does: a .vstpreset file
// through the VST3 SDK's reader, an LV2 preset by its URI as lilv finds it in the bundle.
Outcome applyHostPreset (const RenderOptions& options, juce::AudioPluginInstance& plugin)
{
    if (options.hostPreset.isEmpty())
        return {};

    const auto format = plugin.getPluginDescription().pluginFormatName;
    if (format == "VST3")
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.hostPreset);
        juce::MemoryBlock data;
        if (! file.existsAsFile() || ! file.loadFileAsData (data))
            return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };
        Vst3PresetApplier applier (data);
        plugin.getExtensions (applier);
        if (! applier.accepted)
            return { fileError, file.getFullPathName() + " is not a VST3 preset of this plug-in" };
        return {};
    }
   #if JUCE_PLUGINHOST_LV2
    if (format == "LV2")
    {
        juce::String document;
        // A failure from lv2PresetState is passed on unchanged; on success, the document's UTF-8
        // bytes go to setStateInformation.
        if (auto outcome = lv2PresetState (options.plugin, options.hostPreset, document); outcome.code != success)
            return outcome;
        plugin.setStateInformation (document.toRawUTF8(), (int) document.getNumBytesAsUTF8());
        return {};
    }
   #endif
    // Any other format, such as VST, has no host-preset path.
    return { usageError, "--host-preset needs a .vst3 or .lv2 plug-in" };
}

//==============================================================================
struct Vst2EffectFinder final : juce::ExtensionsVisitor
{
    // Called only for a VST2 instance, so effect stays null for every other format and no raw
    // section is written.
    void visitVSTClient (const VSTClient& client) override
    {
        effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
    }

    Vst2::AEffect* effect = nullptr;
};

juce::String describeVst2Interface (Vst2::AEffect& effect)
{
    auto dispatch = [&effect] (int opcode, Vst2::VstIntPtr value = 0, void* ptr = nullptr)
    {
        return effect.dispatcher (&effect, opcode, 0, value, ptr, 0.0f);
    };

    const auto id = (juce::uint32) effect.uniqueID;
    // The identifier is shown as four characters from the highest byte down, then in hex:
    // 0x41424344 reads as ABCD.
    const char idText[] = { (char) (id >> 24), (char) (id >> 16), (char) (id >> 8), (char) id, 0 };

    juce::StringArray flags;
    const std::pair<int, const char*> flagNames[] = { { Vst2::effFlagsHasEditor, "has editor" },
                                                      { Vst2::effFlagsCanReplacing, "can replace" },
                                                      { Vst2::effFlagsCanDoubleReplacing, "can double replace" },
                                                      { Vst2::effFlagsProgramChunks, "program chunks" },
                                                      { Vst2::effFlagsIsSynth, "is synth" },
                                                      { Vst2::effFlagsNoSoundInStop, "no sound in stop" } };
    for (const auto& [bit, name] : flagNames)
        if ((effect.flags & bit) != 0)
            flags.add (name);

    juce::String text;
    text << "VST unique identifier: " << idText << " (0x" << juce::String::toHexString ((int) id) << ")\n"
         << "VST plug-in version: " << effect.version << '\n'
         << "VST vendor version: " << (int) dispatch (Vst2::effGetVendorVersion) << '\n'
         << "VST interface version: " << (int) dispatch (Vst2::effGetVstVersion) << '\n'
         << "VST category: " << (int) dispatch (Vst2::effGetPlugCategory) << '\n'
         << "VST programs: " << effect.numPrograms << '\n'
         << "VST parameters: " << effect.numParams << '\n'
         << "VST inputs: " << effect.numInputs << '\n'
         << "VST outputs: " << effect.numOutputs << '\n'
         << "VST initial delay: " << effect.initialDelay << '\n'
         << "VST tail size: " << (int) dispatch (Vst2::effGetTailSize) << '\n'
         << "VST MIDI input channels: " << (int) dispatch (Vst2::effGetNumMidiInputChannels) << '\n'
         << "VST MIDI output channels: " << (int) dispatch (Vst2::effGetNumMidiOutputChannels) << '\n'
         << "VST current MIDI program: " << (int) dispatch (Vst2::effGetCurrentMidiProgram) << '\n'
         << "VST flags: " << flags.joinIntoString (", ") << '\n';

    for (const auto* capability : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents", "receiveVstTimeInfo",
                                    "conformsToWindowRules", "supportsViewDpiScaling", "bypass", "sendVstEvents",
                                    "sendVstMidiEvent", "sendVstMidiEvents", "openCloseAnyThread" })
    {
        // A positive effCanDo answer means yes, a negative one no, and zero means the plug-in does
        // not say.
        const auto answer = dispatch (Vst2::effCanDo, 0, const_cast<char*> (capability));
        text << "VST can do " << capability << ": " << (answer > 0 ? "yes" : answer < 0 ? "no" : "unknown") << '\n';
    }
    return text;
}
} // namespace

Outcome loadPlugin (const juce::File& binary, int blockSize, HostedPlugin& plugin)
{
    if (! binary.exists())
        return { fileError, "cannot load " + binary.getFullPathName() + ": no such file or bundle" };

    juce::PluginDescription description;
    if (auto outcome = findDescription (binary, formatOfBinary (binary), plugin.formats, description); outcome.code != success)
        return outcome;

    juce::String error;
    // The instance is created at 44100 Hz with the caller's block size; on failure, JUCE's error
    // text goes into the message.
    plugin.instance = plugin.formats.createPluginInstance (description, 44100.0, blockSize, error);
    if (plugin.instance == nullptr)
        return { fileError, "cannot open the plug-in in " + binary.getFullPathName() + ": " + error };
    return {};
}

bool isTorvelle (juce::AudioPluginInstance& plugin)
{
    const auto description = plugin.getPluginDescription();
    // The vendor must match, and either the descriptive name or the plain name must equal the
    // product name.
    return description.manufacturerName == identity::companyName
        && (description.descriptiveName == identity::productName || description.name == identity::productName);
}

void applyProcessorState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    const auto description = plugin.getPluginDescription();

    if (description.pluginFormatName == "VST")
    {
        // VST takes the state as a chunk; the false argument loads it as a bank rather than as a
        // single program.
        juce::VSTPluginFormat::setChunkData (&plugin, state.getData(), (int) state.getSize(), false);
    }
    else if (description.pluginFormatName == "VST3")
    {
        // JUCE's VST3 host keeps the component's state as text inside its own document.
        juce::XmlElement document ("VST3PluginState");
        // The raw state goes Base64-encoded into an IComponent element, and copyXmlToBinary wraps
        // the document in the binary form that setStateInformation reads.
        document.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (document, wrapped);
        plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
    }
   #if JUCE_PLUGINHOST_LV2
    else if (description.pluginFormatName == "LV2")
    {
        // LV2 state travels as a Turtle document keyed by the plug-in URI. A format name that no
        // branch matches leaves the plug-in untouched.
        const auto document = lv2StateDocument (description.fileOrIdentifier, state);
        plugin.setStateInformation (document.toRawUTF8(), (int) document.getNumBytesAsUTF8());
    }
   #endif
}

Outcome transferSettings (juce::AudioProcessor& reference, const RenderOptions& options, juce::AudioPluginInstance& plugin)
{
    // --set and --sweep are matched against the reference's parameters, which only another build
    // of Torvelle shares, so any other plug-in gets the host preset alone.
    if (! isTorvelle (plugin))
    {
        if (! options.parameterSettings.empty())
            return { usageError, "--set works only when --plugin loads a build of Torvelle" };
        if (! options.sweeps.empty())
            return { usageError, "--sweep works only when --plugin loads a build of Torvelle" };
        return applyHostPreset (options, plugin);
    }

    // The order matters: the whole state first, then the host preset over it, then single --set
    // values over both. An empty state is not sent.
    juce::MemoryBlock state;
    reference.getStateInformation (state);
    if (state.getSize() > 0)
        applyProcessorState (plugin, state);
    if (auto outcome = applyHostPreset (options, plugin); outcome.code != success)
        return outcome;

    for (const auto& setting : options.parameterSettings)
        if (auto outcome = forwardParameter (reference, setting.first, plugin); outcome.code != success)
            return outcome;
    // Every swept parameter is found before the first block, so that none can be missing later.
    for (const auto& sweep : options.sweeps)
        if (auto outcome = forwardParameter (reference, sweep.parameter, plugin); outcome.code != success)
            return outcome;
    return {};
}

Outcome forwardParameter (juce::AudioProcessor& reference, const juce::String& key, juce::AudioPluginInstance& plugin)
{
    auto* source = findReferenceParameter (reference, key);
    // The key may be an identifier or a name on the reference, but the hosted parameter is found
    // by the reference parameter's name; a failure of either lookup gives the same message.
    auto* destination = source != nullptr ? findHostedParameter (plugin, source->getName (256)) : nullptr;
    if (destination == nullptr)
        return { fileError, "the plug-in has no parameter '" + key + "'" };
    // LV2 is told apart by its format name and receives the plain-value mapping; other formats get
    // the normalised value.
    destination->setValueNotifyingHost (hostedValueOf (*source, plugin.getPluginDescription().pluginFormatName == "LV2"));
    return {};
}

juce::String describeHostedIdentity (juce::AudioPluginInstance& plugin)
{
    const auto description = plugin.getPluginDescription();

    juce::String text;
    text << "format: " << description.pluginFormatName << '\n'
         << "name: " << (description.descriptiveName.isNotEmpty() ? description.descriptiveName : description.name) << '\n'
         << "vendor: " << description.manufacturerName << '\n'
         << "version: " << description.version << '\n'
         << "category: " << description.category << '\n'
         << "identifier: " << description.fileOrIdentifier << '\n'
         << "inputs: " << plugin.getTotalNumInputChannels() << '\n'
         << "outputs: " << plugin.getTotalNumOutputChannels() << '\n'
         << "MIDI in: " << (plugin.acceptsMidi() ? "yes" : "no") << '\n'
         << "MIDI out: " << (plugin.producesMidi() ? "yes" : "no") << '\n'
         << "parameters: " << plugin.getParameters().size() << '\n'
         << "latency: " << plugin.getLatencySamples() << " samples\n"
         << "tail: " << plugin.getTailLengthSeconds() << " s\n";

    // The raw VST 2.4 section is added only when the visitor found an AEffect.
    Vst2EffectFinder finder;
    plugin.getExtensions (finder);
    if (finder.effect != nullptr)
        text << describeVst2Interface (*finder.effect);
    return text;
}
} // namespace Torvelle::render
