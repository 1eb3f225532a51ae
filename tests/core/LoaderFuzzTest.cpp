/*
 * Fuzzes three loaders of saved data with random and mutated input: host state blocks, preset
 * files and MIDI map files. After each input the processor must stay sane, and input that is
 * refused must change nothing. A single processor serves the whole suite and is re-randomised from
 * a fixed seed before each test, so every run sees the same inputs. A last test feeds each loader
 * a document nested 100,000 levels deep.
 */
#include "core/engine/PresetStore.h"
#include "core/engine/StateDocument.h"
#include "support/NestedXml.h"
#include "support/ProcessorHarness.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using TorvelleTest::StateSnapshot;

namespace
{
// Damages text or bytes the way broken files and hosts do: flipped bits, characters that matter
// to XML and JSON, cuts, repeats and a mangled length field.
std::string mutate (std::string data, juce::Random& random, bool touchLengthField)
{
    static const std::string interesting = "<>/\"'= \n&;[]{},.-+eE0123456789naif\x80\xff";
    // Each call applies one to six operations, and the loop stops early once a cut has emptied the
    // data.
    const int operations = 1 + random.nextInt (6);
    for (int op = 0; op < operations && ! data.empty(); ++op)
    {
        // Because at is always inside the string, erase and substr clamp any count of up to 39
        // that runs past the end.
        const auto at = (size_t) random.nextInt ((int) data.size());
        // Case 6, the length field, is only drawn when touchLengthField is set.
        switch (random.nextInt (touchLengthField ? 7 : 6))
        {
            case 0: data[at] = (char) (data[at] ^ (1 << random.nextInt (8))); break;
            case 1: data[at] = interesting[(size_t) random.nextInt ((int) interesting.size())]; break;
            case 2: data.erase (at, (size_t) random.nextInt (40)); break;
            case 3: data.insert (at, data.substr (at, (size_t) random.nextInt (40))); break;
            // Truncates at at. When at is 0 the data becomes empty and the loop ends.
            case 4: data.resize (at); break;
            case 5: data.insert (at, 1, (char) random.nextInt (256)); break;
            // Overwrites bytes 4 to 7, the field that follows the four-byte tag in a state block
            // such as the one built by the nested test below.
            default:
                if (data.size() >= 8)
                    for (size_t i = 4; i < 8; ++i)
                        data[i] = (char) random.nextInt (256);
                break;
        }
    }
    return data;
}

std::string randomBytes (juce::Random& random)
{
    // Up to 399 random bytes. About half of the blocks of 8 bytes or more start with the state
    // block tag, so they look like state blocks at first glance.
    std::string data ((size_t) random.nextInt (400), '\0');
    for (auto& c : data)
        c = (char) random.nextInt (256);
    if (data.size() >= 8 && random.nextBool())
        data.replace (0, 4, "VC2!");
    return data;
}

bool holdsAState (const std::string& block)
{
    const auto xml = Torvelle::stateDocument::readDataBlock (block.data(), (int) block.size());
    // The state reader's own verdict decides whether a block counted as accepted, and with it
    // whether the state may have changed.
    return xml != nullptr && xml->getTagName() == "Torvelle_Saved_Data";
}

class LoaderFuzzTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { processor = std::make_unique<TorvelleAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }

    // Seed 99 every time, so each test starts from the same randomised state whatever order the
    // tests run in.
    void SetUp() override
    {
        juce::Random random (99);
        TorvelleTest::randomiseState (*processor, random, "Fuzz");
    }

    static inline std::unique_ptr<TorvelleAudioProcessor> processor;
};
} // namespace

TEST_F (LoaderFuzzTest, HostStateBlocks)
{
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    const std::string valid (static_cast<const char*> (saved.getData()), saved.getSize());

    juce::Random random (2024);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // Every third block is raw random bytes. The others are mutations of a valid block, with
        // the length field in play.
        const auto block = i % 3 == 0 ? randomBytes (random) : mutate (valid, random, true);
        const auto before = StateSnapshot::of (*processor);
        processor->setStateInformation (block.data(), (int) block.size());

        // Sanity is required for every block, accepted or not.
        ASSERT_TRUE (TorvelleTest::isSane (*processor)) << "block " << i;
        if (holdsAState (block))
            ++accepted;
        else
            ASSERT_EQ (StateSnapshot::of (*processor), before) << "block " << i;
    }
    EXPECT_GT (accepted, 100); // the mutations did reach the loader
}

TEST_F (LoaderFuzzTest, PresetFiles)
{
    TorvelleTest::TempFolder temp;
    const auto file = temp.file ("fuzz.tvlp");
    auto document = processor->createStateXml (true, true); // a preset file that wrongly holds map and views
    const auto valid = document->toString().toStdString();

    juce::Random random (7);
    for (int i = 0; i < 2000; ++i)
    {
        const auto text = mutate (valid, random, false);
        file.replaceWithData (text.data(), text.size());

        const auto before = StateSnapshot::of (*processor);
        // Every load parses the file like a header load; a few go all the way through it.
        const bool full = i % 40 == 0;
        // The view modes are set to all ones and marked as taken before each load, so the check
        // below can tell whether the load replaced them.
        processor->getViewModes().replaceAll ({ 1, 1, 1, 1, 1, 1 });
        processor->getViewModes().takeReplaced(); // as if the editor had shown them
        if (full)
            processor->loadPresetFile (file);
        else if (const auto xml = Torvelle::presetStore::readDocument (file))
            processor->loadStateXml (*xml, false, false);

        ASSERT_TRUE (TorvelleTest::isSane (*processor)) << "file " << i;
        const auto after = StateSnapshot::of (*processor);
        // No preset load, full or partial, may change the MIDI map, even though this document
        // carries one.
        EXPECT_EQ (after.midiMap, before.midiMap) << "file " << i;
        const bool parsed = Torvelle::presetStore::readDocument (file) != nullptr;
        // Only a full load of a file that still parses resets the view modes, and it resets them
        // to all zeros. Every other path leaves the ones.
        EXPECT_EQ (processor->getViewModes().getAll(), (full && parsed) ? (std::array<int, 6> {}) : (std::array<int, 6> { 1, 1, 1, 1, 1, 1 })) << "file " << i;
    }
}

TEST_F (LoaderFuzzTest, MidiMapFiles)
{
    juce::XmlElement map ("Torvelle_MIDI_MAP");
    for (int slot = 0; slot < 6; ++slot)
    {
        map.createNewChildElement ("x_ctl_" + juce::String (slot))->setAttribute ("cc", 20 + slot);
        map.createNewChildElement ("y_ctl_" + juce::String (slot))->setAttribute ("cc", 40 + slot);
    }
    const auto valid = map.toString().toStdString();

    juce::MidiBuffer everyController;
    // One message for each of the 128 controller numbers, each at its own sample offset, with
    // values spread by multiplying by 7 modulo 128.
    for (int controller = 0; controller < 128; ++controller)
        everyController.addEvent (juce::MidiMessage::controllerEvent (1, controller, (controller * 7) % 128), controller);

    juce::Random random (31);
    for (int i = 0; i < 3000; ++i)
    {
        const auto text = mutate (valid, random, false);
        const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
        // Text that no longer parses as XML cannot reach loadFromXml, so it is skipped.
        if (xml == nullptr)
            continue;

        const auto before = processor->getMidiMap().createXml()->toString();
        const bool loaded = processor->getMidiMap().loadFromXml (*xml);
        // The map must be loaded exactly when the root still carries the map tag, however damaged
        // its children are.
        EXPECT_EQ (loaded, xml->getTagName() == "Torvelle_MIDI_MAP") << "file " << i;
        if (! loaded)
            EXPECT_EQ (processor->getMidiMap().createXml()->toString(), before) << "file " << i;

        // Every controller is sent through whatever map was loaded, and the processor must still
        // pass isSane afterwards.
        processor->getMidiMap().processMidi (everyController, processor->getParameterTree());
        ASSERT_TRUE (TorvelleTest::isSane (*processor)) << "file " << i;
        // Whatever was loaded can be saved and loaded again.
        const auto saved = juce::parseXML (processor->getMidiMap().createXml()->toString());
        ASSERT_NE (saved, nullptr) << "file " << i;
        EXPECT_TRUE (processor->getMidiMap().loadFromXml (*saved));
    }
}

// A state block, a preset file and a MIDI map file nested 100,000 levels deep are refused quietly
// instead of overflowing the stack; the state already loaded stays as it was.
TEST (NestedTooDeep, StatesPresetsAndMapFilesLoadNothing)
{
    TorvelleTest::ProcessorHarness host;
    auto& processor = host.processor;
    const auto before = TorvelleTest::StateSnapshot::of (processor);
    const auto deep = TorvelleTest::stateWrappedAround (TorvelleTest::nested (100000));

    juce::MemoryOutputStream data;
    data.write ("VC2!", 4);
    // The block is the four-byte tag, then the document's UTF-8 byte count, then those bytes and a
    // terminating zero.
    data.writeInt ((int) deep.getNumBytesAsUTF8());
    data.write (deep.toRawUTF8(), deep.getNumBytesAsUTF8());
    data.writeByte (0);
    processor.setStateInformation (data.getData(), (int) data.getDataSize());
    EXPECT_EQ (TorvelleTest::StateSnapshot::of (processor), before);

    TorvelleTest::TempFolder temp;
    const auto preset = temp.file ("Deep.tvlp");
    preset.replaceWithText (deep);
    // The preset reader itself refuses the document, and a full load of the same file changes
    // nothing.
    EXPECT_EQ (Torvelle::presetStore::readDocument (preset), nullptr);
    processor.loadPresetFile (preset);
    EXPECT_EQ (TorvelleTest::StateSnapshot::of (processor), before);

    const auto map = temp.file ("Deep.mpcc");
    map.replaceWithText ("<Torvelle_MIDI_MAP>" + TorvelleTest::nested (100000) + "</Torvelle_MIDI_MAP>");
    // The map loader must report failure rather than load part of the document.
    EXPECT_FALSE (processor.getMidiMap().loadFromFile (map));
}
