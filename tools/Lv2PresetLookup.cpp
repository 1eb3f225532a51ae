/*
 * Looks up an LV2 preset the way a host would. A fresh lilv world loads the bundle's manifest,
 * then the documents the preset's node points to, builds the preset's state and serialises it back
 * to Turtle. UridMap gives lilv the URI-to-number mapping that reading and writing a state need.
 * The Freer-based unique_ptr aliases hand every lilv object back to its own lilv free function on
 * each return path.
 */
#include "Lv2PresetLookup.h"

#include <lilv/lilv.h>

#include <memory>
#include <string>
#include <vector>

namespace Torvelle::render
{
namespace
{
// The URI-to-number mapping a host lends a plug-in; lilv needs one to read and write a state.
class UridMap
{
public:
    // The lambdas capture nothing, so they convert to the C function pointers LV2 expects, and the
    // handle is this. A UridMap therefore must stay at its address and must not be copied while
    // lilv uses it.
    LV2_URID_Map map { this, [] (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<UridMap*> (handle)->toUrid (uri); } };
    LV2_URID_Unmap unmap { this, [] (LV2_URID_Unmap_Handle handle, LV2_URID urid) { return static_cast<UridMap*> (handle)->toUri (urid); } };

private:
    // A linear search. Numbers start at 1 because LV2 keeps 0 for "no URID": the first URI seen
    // gets 1 and the third gets 3, and a URI asked for again gets its earlier number.
    LV2_URID toUrid (const char* uri)
    {
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) i + 1;
        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    const char* toUri (LV2_URID urid) const
    {
        // A number that was never handed out, including 0, unmaps to nullptr.
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }

    std::vector<std::string> uris;
};

// Adapts a C free function to the deleter unique_ptr expects.
template <typename Type, void (*free) (Type*)>
struct Freer
{
    void operator() (Type* pointer) const { free (pointer); }
};

using World = std::unique_ptr<LilvWorld, Freer<LilvWorld, lilv_world_free>>;
using Node = std::unique_ptr<LilvNode, Freer<LilvNode, lilv_node_free>>;
using State = std::unique_ptr<LilvState, Freer<LilvState, lilv_state_free>>;
} // namespace

Outcome lv2PresetState (const juce::File& bundle, const juce::String& presetUri, juce::String& stateDocument)
{
    World world (lilv_world_new());
    UridMap urids;

    // lilv takes a bundle as a folder URI, which ends with a slash.
    const auto folder = bundle.getFullPathName().trimCharactersAtEnd ("/") + "/";
    Node bundleNode (lilv_new_file_uri (world.get(), nullptr, folder.toRawUTF8()));
    lilv_world_load_bundle (world.get(), bundleNode.get());

    Node preset (lilv_new_uri (world.get(), presetUri.toRawUTF8()));
    // A null node is reported as a usage error, since the URI came from the command line.
    if (preset == nullptr)
        return { usageError, "--host-preset needs the URI of one of the bundle's LV2 presets: " + presetUri };
    // Loads the documents the manifest names for this preset (its rdfs:seeAlso file), where the
    // state itself is described.
    lilv_world_load_resource (world.get(), preset.get());

    State state (lilv_state_new_from_world (world.get(), &urids.map, preset.get()));
    if (state == nullptr)
        return { fileError, bundle.getFullPathName() + " declares no LV2 preset <" + presetUri + ">" };

    // The preset URI is passed as the subject of the serialised state, and the returned C string
    // is freed with lilv_free.
    std::unique_ptr<char, Freer<void, lilv_free>> text (lilv_state_to_string (world.get(), &urids.map, &urids.unmap, state.get(),
                                                                              presetUri.toRawUTF8(), nullptr));
    if (text == nullptr)
        return { fileError, "cannot read the LV2 preset <" + presetUri + ">" };
    stateDocument = juce::String::fromUTF8 (text.get());
    return {};
}
} // namespace Torvelle::render
