/*
 * Tests the codec for saved state. writeDataBlock wraps an XML element in a header of magic bytes
 * and a length, and readDataBlock returns null for anything that is not a whole, well-formed
 * block. Step rows and view modes travel as JSON arrays in attributes, and parseStepRow and
 * applyViewModes keep only values they can use. withFiniteParameterValues filters a parameter tree
 * into a copy. Helpers build a sample document and hand-made blocks so the tests can check bytes
 * directly.
 */
#include "core/engine/StateDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace stateDocument = Torvelle::stateDocument;

namespace
{
// A document shaped like a saved state, with a name that needs escaping.
juce::XmlElement sampleDocument()
{
    // Built from the codec's own tag and attribute constants, so the layout test checks the exact
    // text those constants produce.
    juce::XmlElement root (stateDocument::rootTag);
    root.setAttribute (stateDocument::viewModesAttribute, "[0, 0, 1, 0, 2, 0]");
    auto* parameters = root.createNewChildElement ("Torvelle");
    for (int i = 0; i < 40; ++i)
    {
        auto* parameter = parameters->createNewChildElement ("PARAM");
        parameter->setAttribute ("id", "p" + juce::String (i));
        // Quarter steps are exact in binary, so the values survive the round trip and compare
        // equal.
        parameter->setAttribute ("value", i * 0.25);
    }
    root.createNewChildElement (stateDocument::sequencesTag)->setAttribute (stateDocument::stepRowName (0, 0), "[0.5]");
    root.createNewChildElement (stateDocument::metadataTag)
        ->setAttribute (stateDocument::presetNameAttribute, juce::CharPointer_UTF8 ("Caf\xc3\xa9 <&> \"1\""));
    return root;
}

juce::MemoryBlock dataBlockOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    stateDocument::writeDataBlock (xml, block);
    return block;
}

// "VC2!", the length of the text, the text and a zero byte, whatever the text holds.
juce::MemoryBlock dataBlockAround (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    // The length counts UTF-8 bytes, not characters, and leaves out the trailing zero; writeInt
    // stores it little-endian, as the layout test reads it.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::String dataBlockText (const juce::MemoryBlock& block)
{
    // Skips the 8-byte header (4 magic bytes and 4 length bytes) and drops the trailing zero,
    // hence size minus 9.
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

stateDocument::StepValues stepsFrom (std::initializer_list<std::pair<size_t, float>> nonZero)
{
    // Value-initialised, so every step not listed stays 0.
    stateDocument::StepValues values {};
    for (const auto& [step, value] : nonZero)
        values[step] = value;
    return values;
}
} // namespace

TEST (StateDocument, DataBlockLayout)
{
    const auto document = sampleDocument();
    const auto block = dataBlockOf (document);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    // More than 9 bytes means at least one byte of text between the header and the terminator.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String ((const char*) bytes, 4), "VC2!");
    // The stored length leaves out the 8 header bytes and the zero byte.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = dataBlockText (block);
    // No declaration comes first: the text opens directly on the root tag with its view-mode
    // attribute.
    EXPECT_TRUE (text.startsWith ("<Torvelle_Saved_Data View_Mode_=\"[0, 0, 1, 0, 2, 0]\">")) << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith ("</Torvelle_Saved_Data>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.contains ("<?xml"));
    EXPECT_TRUE (text.contains ("Preset_Name=\"Caf&#233; &lt;&amp;&gt; &quot;1&quot;\"")); // the writer escapes every non-ASCII character

    const auto read = stateDocument::readDataBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (read, nullptr);
    // Passing false makes attribute order count, so reading back must keep the order the writer
    // used.
    EXPECT_TRUE (read->isEquivalentTo (&document, false));
}

// The framework's own helper writes the same block with a declaration and line breaks.
TEST (StateDocument, BlocksWithADeclarationAreAcceptedToo)
{
    const auto document = sampleDocument();
    // toString with default options adds the declaration and line breaks that the codec's own
    // writer leaves out.
    const auto block = dataBlockAround (document.toString());
    ASSERT_TRUE (dataBlockText (block).startsWith ("<?xml"));

    const auto read = stateDocument::readDataBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (read->isEquivalentTo (&document, false));
}

TEST (StateDocument, BlocksThatAreNotDataBlocksReadAsNothing)
{
    const auto valid = dataBlockOf (sampleDocument());
    const auto* validBytes = static_cast<const char*> (valid.getData());

    // Rewrites only the four length bytes, lowest byte first, leaving the magic and the text as
    // they were.
    const auto withLength = [&] (juce::uint32 length)
    {
        juce::MemoryBlock block (valid);
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = (juce::uint8) (length >> (8 * i));
        return block;
    };
    const auto withByte = [&] (size_t index, char value)
    {
        juce::MemoryBlock block (valid);
        static_cast<char*> (block.getData())[index] = value;
        return block;
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    // Read as a signed int, 0x80000100 is negative. In the last case, Preset_Name=" is 13
    // characters and Caf is 3 more, so the block ends just after Caf while the header still claims
    // the full length.
    const Case cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock (validBytes, 8) },
        { "wrong magic", withByte (0, 'X') },
        { "length zero", withLength (0) },
        { "length with its top bit set", withLength (0x80000100u) },
        { "plain XML without the header", juce::MemoryBlock (validBytes + 8, valid.getSize() - 9) },
        { "cut inside an attribute's value", juce::MemoryBlock (validBytes, 8 + (size_t) dataBlockText (valid).indexOf ("Preset_Name=\"Caf") + 16) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stateDocument::readDataBlock (c.block.getData(), (int) c.block.getSize()), nullptr) << c.name;
    EXPECT_EQ (stateDocument::readDataBlock (nullptr, 0), nullptr);
    // A negative size is refused even though the bytes themselves are a valid block.
    EXPECT_EQ (stateDocument::readDataBlock (validBytes, -1), nullptr);
    // The same bytes with their true size read back, so the refusals above come from the size and
    // the altered bytes alone.
    EXPECT_NE (stateDocument::readDataBlock (validBytes, (int) valid.getSize()), nullptr);
}

TEST (StateDocument, StepRowsKeepEveryFloatExactly)
{
    // Values whose decimal forms need every digit or an exponent.
    const stateDocument::StepValues awkward { 1.0e-7f, 1.17549435e-38f, 1.0e-45f, 0.1f, 1.0f, 0.33333334f, 0.0f, 0.99999994f,
                                              0.00070863706f, -0.5f, 2.5f, 1.0e-38f, 3.4028235e38f, 0.0f, 0.5f, 0.75f };
    // These include the smallest denormal and the largest float, so the JSON must print enough
    // digits for an exact round trip.
    const auto json = stateDocument::stepRowToJson (awkward);
    EXPECT_FALSE (json.containsAnyOf ("\r\n"));
    EXPECT_EQ (stateDocument::parseStepRow (json), awkward) << json;

    // An empty row still writes all sixteen steps, each as 0.0, on one line separated by a comma
    // and a space.
    EXPECT_EQ (stateDocument::stepRowToJson ({}), "[0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0]");
    EXPECT_EQ (stateDocument::stepRowName (0, 0), "seq_0_0");
    EXPECT_EQ (stateDocument::stepRowName (5, 1), "seq_5_1");
}

TEST (StateDocument, StepRowsReadOnlyTheirFirstSixteenFiniteNumbers)
{
    struct Case
    {
        const char* name;
        const char* json;
        stateDocument::StepValues expected;
    };
    // In the last case the quoted "0.5" still counts as 0.5, both infinities become 0, and 0.9,
    // the seventeenth number, is ignored.
    const Case cases[] = {
        { "one short row", "[0.5]", stepsFrom ({ { 0, 0.5f } }) },
        { "an empty row", "[]", {} },
        { "not JSON", "hello", {} },
        { "an object", R"({"a": [1]})", {} },
        { "nothing", "", {} },
        { "a number", "0.5", {} },
        { "only the first 16 numbers count and non-finite ones become 0",
          R"([0.25, "0.5", 1e999, -1e999, 2.5, -0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.75, 0.9])",
          stepsFrom ({ { 0, 0.25f }, { 1, 0.5f }, { 4, 2.5f }, { 5, -0.5f }, { 15, 0.75f } }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stateDocument::parseStepRow (c.json), c.expected) << c.name;
}

TEST (StateDocument, ViewModesTakeOnlyTheModesThatExist)
{
    struct Case
    {
        const char* name;
        const char* json;
        bool isArray;
        stateDocument::ViewModes expected; // applied over 1, 1, 1, 1, 1, 1
    };
    // In the first case 7 and -1 are not modes and 1.9 is not a whole number, so those slots keep
    // 1, the string "2" is taken, and the seventh value has no slot. An unreadable number makes
    // the whole text count as no array, so even the valid 2 before it is not applied.
    const Case cases[] = {
        { "only valid view modes are taken", R"([0, 7, -1, 2, 1.9, "2", 0])", true, { 0, 1, 1, 2, 1, 2 } },
        { "a short array sets only its slots", "[2, 0]", true, { 2, 0, 1, 1, 1, 1 } },
        { "not an array", "2", false, { 1, 1, 1, 1, 1, 1 } },
        { "nothing", "", false, { 1, 1, 1, 1, 1, 1 } },
        { "an array with a number too long to read", "[2, 99999999999999999999]", false, { 1, 1, 1, 1, 1, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        stateDocument::ViewModes modes { 1, 1, 1, 1, 1, 1 };
        // The return value says only whether the text held a readable array; the slots change only
        // for entries that are valid modes.
        EXPECT_EQ (stateDocument::applyViewModes (c.json, modes), c.isArray);
        EXPECT_EQ (modes, c.expected);
    }
    EXPECT_EQ (stateDocument::viewModesToJson ({ 0, 0, 1, 0, 2, 0 }), "[0, 0, 1, 0, 2, 0]");
}

// A parameter dropped from the copy falls back to its default when the framework loads the copy.
TEST (StateDocument, ParameterValuesThatAreNotFiniteNumbersAreDropped)
{
    // A PARAM with no value attribute is kept, while the text "inf" and both over-long digit
    // strings are dropped even though the zero-padded one means 3.
    const auto xml = juce::parseXML (R"(<Torvelle>
        <PARAM id="kept" value="0.5"/><PARAM id="negative" value="-40"/><PARAM id="exponent" value="1e-05"/>
        <PARAM id="long fraction" value="0.0007086370605975389"/><PARAM id="without value"/>
        <PARAM id="nan" value="nan"/><PARAM id="infinite" value="1e999"/><PARAM id="text" value="inf"/>
        <PARAM id="too long" value="-99999999999999999999"/><PARAM id="zeros too long" value="0000000000000000000003"/>
        </Torvelle>)");
    ASSERT_NE (xml, nullptr);
    const auto tree = juce::ValueTree::fromXml (*xml);

    const auto finite = stateDocument::withFiniteParameterValues (tree);
    std::vector<juce::String> ids;
    for (const auto& child : finite)
        ids.push_back (child.getProperty ("id").toString());
    // Kept children stay in their original order.
    EXPECT_EQ (ids, (std::vector<juce::String> { "kept", "negative", "exponent", "long fraction", "without value" }));
    EXPECT_EQ (finite.getType(), tree.getType());
    EXPECT_EQ (finite.getChild (0).getProperty ("value").toString(), "0.5");
    // The filter builds a new tree and leaves the one it was given with all ten children.
    EXPECT_EQ (tree.getNumChildren(), 10) << "the tree given stays as it was";
}
