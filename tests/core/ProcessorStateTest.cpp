/*
 * Tests how the processor saves its state to the binary blocks that hosts store, how it restores
 * state from them, and how it loads partial or foreign XML documents. One shared processor serves
 * the whole suite and is reset before each test. Each test compares StateSnapshot values taken
 * before and after a save, a restore or a load. The flags read through takeReplaced() show whether
 * the steps and the view modes were replaced.
 */
#include "core/engine/StateDocument.h"
#include "support/StateSnapshot.h"

#include <gtest/gtest.h>

using namespace Torvelle;

using TorvelleTest::StateSnapshot;

namespace
{
// The processor's state as hosts save and restore it, and as presets carry it. One processor serves
// the whole suite: constructing one is expensive.
class ProcessorStateTest : public ::testing::Test
{
protected:
    // One processor is created for the whole suite, and SetUp resets its state so the tests do not
    // depend on each other.
    static void SetUpTestSuite() { processor = std::make_unique<TorvelleAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }
    void SetUp() override { TorvelleTest::resetState (*processor); }

    static juce::MemoryBlock saveState()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }

    // The value a parameter holds after being set to `value` in its own range.
    static float legalValue (const juce::String& id, float value)
    {
        // The value is passed through the normalised range and back, so any clamping or snapping
        // the parameter applies is included in the expected value.
        auto* parameter = processor->getParameterTree().getParameter (id);
        return parameter->convertFrom0to1 (parameter->convertTo0to1 (value));
    }

    static inline std::unique_ptr<TorvelleAudioProcessor> processor;
};

// A block made by copyXmlToBinary begins with an 8-byte header (a magic number and a size) and
// ends with a null terminator. Skipping 8 bytes and dropping 9 leaves only the XML text.
juce::String dataBlockText (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}
} // namespace

TEST_F (ProcessorStateTest, HostStateRestoresEverythingAndRaisesBothFlags)
{
    juce::Random random (5);
    // The preset name holds multi-byte UTF-8 and the XML-special characters <, &, > and quotes, so
    // the text must be escaped on save and unescaped on load.
    TorvelleTest::randomiseState (*processor, random, juce::CharPointer_UTF8 ("D\xc3\xbc" "b <&> \"1\" \xe2\x9c\x93"));
    // Values whose decimal forms need every digit or an exponent.
    const float awkward[] = { 1.0e-7f, 1.17549435e-38f, 1.0e-45f, 0.1f, 1.0f, 0.33333334f, 0.0f, 0.99999994f, 0.00070863706f };
    for (size_t i = 0; i < std::size (awkward); ++i)
        processor->getSteps().setValue (5, 1, i, awkward[i]);

    const auto saved = StateSnapshot::of (*processor);
    const auto block = saveState();

    TorvelleTest::resetState (*processor);
    processor->getViewModes().replaceAll ({ 2, 2, 2, 2, 2, 2 });
    processor->getViewModes().takeReplaced(); // as if the editor had shown them
    processor->setPresetName ("Something else");
    // Guards the test: if the reset left the state equal to the saved one, the restore below would
    // prove nothing.
    ASSERT_FALSE (StateSnapshot::of (*processor) == saved);

    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (StateSnapshot::of (*processor), saved);
    // A host restore raises both the steps flag and the view-mode flag, so an open editor can
    // refresh both.
    EXPECT_TRUE (processor->getSteps().takeReplaced());
    EXPECT_TRUE (processor->getViewModes().takeReplaced());
}

TEST_F (ProcessorStateTest, SavedBlockHoldsTheWholeStateInOrder)
{
    processor->setPresetName (juce::CharPointer_UTF8 ("Caf\xc3\xa9"));
    processor->getViewModes().replaceAll ({ 0, 0, 1, 0, 2, 0 });
    processor->getViewModes().takeReplaced(); // as if the editor had shown them
    juce::MemoryBlock block = saveState();

    // The saved text starts directly with the root element, without an XML declaration, and the
    // view modes are written as a bracketed list in a root attribute.
    EXPECT_TRUE (dataBlockText (block).startsWith ("<Torvelle_Saved_Data View_Mode_=\"[0, 0, 1, 0, 2, 0]\">")) << dataBlockText (block).substring (0, 80);

    const auto xml = Torvelle::stateDocument::readDataBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    juce::StringArray children;
    for (auto* child : xml->getChildIterator())
        children.add (child->getTagName());
    EXPECT_EQ (children.joinIntoString (" "), "Torvelle SequenceData Metadata Torvelle_MIDI_MAP");
    // The Torvelle element holds 75 child elements.
    EXPECT_EQ (xml->getChildByName ("Torvelle")->getNumChildElements(), 75);
    EXPECT_EQ (xml->getChildByName ("Metadata")->getStringAttribute ("Preset_Name"), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));

    juce::StringArray rows;
    auto* sequences = xml->getChildByName ("SequenceData");
    for (int i = 0; i < sequences->getNumAttributes(); ++i)
        rows.add (sequences->getAttributeName (i));
    // Twelve rows are written, named seq_<index>_<0 or 1>, for indices 0 to 5.
    EXPECT_EQ (rows.joinIntoString (" "), "seq_0_0 seq_0_1 seq_1_0 seq_1_1 seq_2_0 seq_2_1 seq_3_0 seq_3_1 seq_4_0 seq_4_1 seq_5_0 seq_5_1");
}

TEST_F (ProcessorStateTest, BlocksWithADeclarationAreAcceptedToo)
{
    processor->setPresetName ("Declared");
    // Passing true, true includes the MIDI map and the view modes, as a host state does.
    auto xml = processor->createStateXml (true, true);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block); // this framework version adds a declaration
    ASSERT_TRUE (dataBlockText (block).startsWith ("<?xml"));

    processor->setPresetName ("Other");
    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (processor->getPresetName(), "Declared");
}

TEST_F (ProcessorStateTest, PartialDocuments)
{
    // loadMidiMap and loadViewModes are passed to loadStateXml. expectedChange edits a snapshot of
    // the state before the load into the expected state after it.
    struct Case
    {
        const char* name;
        const char* xml;
        bool loadMidiMap, loadViewModes;
        std::function<void (StateSnapshot&)> expectedChange;
        bool sequencesReplaced, viewModesReplaced;
    };

    const auto zeroAllSteps = [] (StateSnapshot& s)
    {
        std::fill (s.stepsX.begin(), s.stepsX.end(), 0.0f);
        std::fill (s.stepsY.begin(), s.stepsY.end(), 0.0f);
    };
    // Every parameter at its default but x_ctl_0 at 0.5.
    const auto defaultsButX0AtHalf = [] (StateSnapshot& s)
    {
        // Computes each parameter's default in its own range. The static_cast requires every
        // parameter of the processor to be a RangedAudioParameter.
        for (auto* parameter : processor->getParameters())
        {
            auto* ranged = static_cast<juce::RangedAudioParameter*> (parameter);
            s.parameters[(size_t) parameter->getParameterIndex()] = ranged->convertFrom0to1 (ranged->getDefaultValue());
        }
        s.parameter (*processor, "x_ctl_0") = legalValue ("x_ctl_0", 0.5f);
    };

    // In the first case, seq_2_1 lands in stepsY[32]: row 1 is the Y row, and index 2 × 16 + step
    // 0 gives 32. A row missing from SequenceData clears its steps to zero rather than keeping
    // them.
    const Case cases[] = {
        { "one short row", R"(<Torvelle_Saved_Data><SequenceData seq_2_1="[0.5]"/></Torvelle_Saved_Data>)", true, true,
          [&] (StateSnapshot& s) { zeroAllSteps (s); s.stepsY[32] = 0.5f; }, true, false },
        { "sequences without rows clear every step", R"(<Torvelle_Saved_Data><SequenceData/></Torvelle_Saved_Data>)", false, false,
          zeroAllSteps, true, false },
        { "metadata renames", R"(<Torvelle_Saved_Data><Metadata Preset_Name="Renamed"/></Torvelle_Saved_Data>)", false, false,
          [] (StateSnapshot& s) { s.presetName = "Renamed"; }, false, false },
        { "metadata without a name keeps the name", R"(<Torvelle_Saved_Data><Metadata/></Torvelle_Saved_Data>)", false, false,
          [] (StateSnapshot&) {}, false, false },
        { "missing parameters return to their defaults",
          R"(<Torvelle_Saved_Data><Torvelle><PARAM id="x_ctl_0" value="0.75"/><PARAM id="Dry_Wet" value="40"/></Torvelle></Torvelle_Saved_Data>)",
          false, false,
          [] (StateSnapshot& s)
          {
              for (auto* parameter : processor->getParameters())
              {
                  auto* ranged = static_cast<juce::RangedAudioParameter*> (parameter);
                  s.parameters[(size_t) parameter->getParameterIndex()] = ranged->convertFrom0to1 (ranged->getDefaultValue());
              }
              s.parameter (*processor, "x_ctl_0") = legalValue ("x_ctl_0", 0.75f);
              s.parameter (*processor, "Dry_Wet") = legalValue ("Dry_Wet", 40.0f);
          },
          false, false },
        { "parameter values that are not finite numbers fall back to their defaults",
          R"(<Torvelle_Saved_Data><Torvelle><PARAM id="Dry_Wet" value="nan"/><PARAM id="x_ctl_0" value="0.5"/></Torvelle></Torvelle_Saved_Data>)",
          false, false,
          defaultsButX0AtHalf,
          false, false },
        { "another root changes nothing", R"(<Torvelle_MIDI_MAP><x_ctl_1 cc="5"/></Torvelle_MIDI_MAP>)", true, true,
          [] (StateSnapshot&) {}, false, false },
        { "a preset document leaves map and view modes alone",
          R"(<Torvelle_Saved_Data View_Mode_="[2, 2, 2, 2, 2, 2]"><Metadata Preset_Name="P"/><Torvelle_MIDI_MAP><y_ctl_5 cc="1"/></Torvelle_MIDI_MAP></Torvelle_Saved_Data>)",
          false, false, [] (StateSnapshot& s) { s.presetName = "P"; }, false, false },
        { "a host state replaces the map",
          R"(<Torvelle_Saved_Data><Torvelle_MIDI_MAP><y_ctl_5 cc="1"/></Torvelle_MIDI_MAP></Torvelle_Saved_Data>)", true, true,
          [] (StateSnapshot& s) { s.midiMap = R"(<Torvelle_MIDI_MAP><y_ctl_5 cc="1"/></Torvelle_MIDI_MAP>)"; }, false, false },
        { "a host state without a map keeps the map", R"(<Torvelle_Saved_Data/>)", true, true, [] (StateSnapshot&) {}, false, false },
        { "a map under another tag is refused",
          R"(<Torvelle_Saved_Data><Other_MIDI_MAP><y_ctl_5 cc="1"/></Other_MIDI_MAP></Torvelle_Saved_Data>)", true, true,
          [] (StateSnapshot&) {}, false, false },
        { "a short view mode array sets only its slots", R"(<Torvelle_Saved_Data View_Mode_="[2, 0]"/>)", true, true,
          [] (StateSnapshot& s) { s.viewModes = { 2, 0, 1, 1, 1, 1 }; }, false, true },
        { "view modes that are not an array change nothing", R"(<Torvelle_Saved_Data View_Mode_="2"/>)", true, true,
          [] (StateSnapshot&) {}, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Random random (11);
        TorvelleTest::randomiseState (*processor, random, "Before");
        processor->getViewModes().replaceAll ({ 1, 1, 1, 1, 1, 1 });
        // Clears both flags left by randomising, so the checks below see only what this load
        // raised.
        processor->getSteps().takeReplaced();
        processor->getViewModes().takeReplaced();

        auto expected = StateSnapshot::of (*processor);
        c.expectedChange (expected);

        const auto xml = juce::parseXML (c.xml);
        ASSERT_NE (xml, nullptr);
        // A preset load passes false, false, so the MIDI map and the view modes in the document
        // are ignored.
        processor->loadStateXml (*xml, c.loadMidiMap, c.loadViewModes);

        EXPECT_EQ (StateSnapshot::of (*processor), expected);
        EXPECT_EQ (processor->getSteps().takeReplaced(), c.sequencesReplaced);
        EXPECT_EQ (processor->getViewModes().takeReplaced(), c.viewModesReplaced);
    }
}

TEST_F (ProcessorStateTest, StepsBeyondTheSequenceLengthAreSaved)
{
    // A normalised value of 0 sets this sequence to 2 steps. All 16 stored steps must still be
    // saved.
    processor->getParameterTree().getParameter ("x_seq_steps_1")->setValueNotifyingHost (0.0f); // 2 steps
    for (int step = 0; step < 16; ++step)
        processor->getSteps().setValue (1, 0, (size_t) step, (float) step / 16.0f);

    const auto xml = processor->createStateXml (false, false);
    const auto row = Torvelle::stateDocument::parseStepRow (xml->getChildByName ("SequenceData")->getStringAttribute ("seq_1_0"));
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ (row[(size_t) step], (float) step / 16.0f);
}

TEST_F (ProcessorStateTest, PresetDocumentsCarryNeitherMapNorViewModes)
{
    juce::Random random (3);
    TorvelleTest::randomiseState (*processor, random, "Preset");
    // A preset document has exactly three children: the parameters, the sequence data and the
    // metadata.
    const auto xml = processor->createStateXml (false, false);
    EXPECT_FALSE (xml->hasAttribute ("View_Mode_"));
    EXPECT_EQ (xml->getChildByName ("Torvelle_MIDI_MAP"), nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 3);
}

// What the reader refuses (tested with the state document) and documents of another kind leave the
// processor's state as it was.
TEST_F (ProcessorStateTest, BlocksThatAreNotStatesAreIgnored)
{
    juce::Random random (8);
    TorvelleTest::randomiseState (*processor, random, "Kept");
    const auto before = StateSnapshot::of (*processor);
    // A valid block serves as the base for the damaged variants below.
    const auto valid = saveState();
    const auto* validBytes = static_cast<const char*> (valid.getData());

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    const Case cases[] = {
        { "empty", {} },
        { "wrong magic", [&] { juce::MemoryBlock b (valid); static_cast<char*> (b.getData())[0] = 'X'; return b; }() },
        { "another root element", [] { juce::MemoryBlock b; juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Other"), b); return b; }() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor->setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_EQ (StateSnapshot::of (*processor), before);
    }
    // Null data with zero size must also leave the state alone.
    processor->setStateInformation (nullptr, 0);
    EXPECT_EQ (StateSnapshot::of (*processor), before);

    // Cut anywhere short of its closing tag, a block no longer parses.
    for (size_t size = 0; size + 1 < valid.getSize() - 22; size += 37)
    {
        // The loop stops at valid size minus 24, so every cut removes more bytes than the
        // 22-character closing tag plus the null terminator take. The step of 37 bytes keeps the
        // number of cuts small, and ASSERT stops at the first cut that changes the state.
        processor->setStateInformation (valid.getData(), (int) size);
        ASSERT_EQ (StateSnapshot::of (*processor), before) << "cut at " << size;
    }
}
