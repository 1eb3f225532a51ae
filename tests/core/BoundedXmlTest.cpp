#include "core/engine/BoundedXml.h"
#include "core/engine/NumberText.h"
#include "core/engine/StateDocument.h"
#include "support/NestedXml.h"

#include <gtest/gtest.h>

namespace boundedXml = Torvelle::boundedXml;
using TorvelleTest::nested;

// The depth counted must never fall short of the parser's: whatever hides a tag from a naive count
// (quoted '>' and "/>", comments, CDATA, blanks after '<') is read as the parser reads it.
TEST (BoundedXml, CountsNestingAsTheParserReadsIt)
{
    struct Case
    {
        const char* text;
        int depth;
    };
    const Case cases[] = {
        { "", 0 },
        { "<a/>", 0 },
        { "<a></a>", 1 },
        { "<a><b/><b/><b/></a>", 1 },
        { "<?xml version=\"1.0\"?><a><b><c/></b></a>", 2 },
        { "<a x=\"/>\"><b x='/>'></b></a>", 2 },
        { "<a x=\">\"><b></b></a>", 2 },
        { "<a><!-- <b><b><b> --><c></c></a>", 2 },
        { "<a><![CDATA[<b><b><b>]]><c></c></a>", 2 },
        { "< a>< b></b></a>", 2 },
        { "<a>text /> more<b>x</b></a>", 2 },
        { "<a x=y><b></b></a>", 1 }, // the parser gives up on the unquoted value and reads no children of a
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (boundedXml::nestingDepth (c.text), c.depth) << c.text;
        if (c.depth > 0 || juce::String (c.text).isNotEmpty())
            EXPECT_EQ (boundedXml::parse (juce::String (c.text)) != nullptr, juce::parseXML (juce::String (c.text)) != nullptr) << c.text;
    }
}

TEST (BoundedXml, RefusesDocumentsNestedTooDeepOrWithADocumentType)
{
    EXPECT_NE (boundedXml::parse (nested (boundedXml::maximumDepth)), nullptr);
    EXPECT_EQ (boundedXml::parse (nested (boundedXml::maximumDepth + 1)), nullptr);
    EXPECT_EQ (boundedXml::parse (nested (100000)), nullptr);
    EXPECT_EQ (boundedXml::parse (juce::String ("<!DOCTYPE a [<!ENTITY e \"<b/>\">]><a>&e;</a>")), nullptr);
}

// The framework's parser never returns from a processing instruction followed by text inside an
// element (found by fuzzing the state block); only a leading XML declaration is accepted.
TEST (BoundedXml, RefusesProcessingInstructionsInsideTheDocument)
{
    EXPECT_EQ (boundedXml::parse (juce::String ("<a><?x?>text</a>")), nullptr);
    EXPECT_EQ (boundedXml::parse (juce::String ("<?xml version=\"1.0\"?><a><b/><?pi?></a>")), nullptr);
    EXPECT_NE (boundedXml::parse (juce::String ("  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b/></a>")), nullptr);
}

// On a character reference cut short at the end of the text the framework's parser steps past the
// end (found by fuzzing MIDI map files): every '&' must start a complete reference.
TEST (BoundedXml, RefusesIncompleteReferences)
{
    for (const char* text : { "<a>x&#x2e</a", "<a>&#x2e", "<a>&amp</a>", "<a b=\"&\"/>", "<a>&#;</a>" })
        EXPECT_EQ (boundedXml::parse (juce::String (text)), nullptr) << text;
    EXPECT_NE (boundedXml::parse (juce::String ("<a b=\"&quot;&amp;&lt;\">&#x2e;&#46;&gt;</a>")), nullptr);
}

// A step row with a number of more than 18 digits would overflow the framework's JSON reader
// (found by fuzzing the state block): the row reads as unparsable, all zeros.
TEST (BoundedXml, StepRowsWithOverlongNumbersReadAsZeros)
{
    const auto overlong = Torvelle::stateDocument::parseStepRow ("[0.5, 5555555555555555555555]");
    for (const float value : overlong)
        EXPECT_EQ (value, 0.0f);
    EXPECT_EQ (Torvelle::stateDocument::parseStepRow ("[0.30000001192092896, 1]")[0], 0.3f);
    // Small values are written with long fractions; they are ordinary numbers.
    EXPECT_EQ (Torvelle::stateDocument::parseStepRow ("[0.0007086370605975389, 1]")[0], 0.0007086370605975389f);
    EXPECT_EQ (Torvelle::stateDocument::parseStepRow ("[1e5555555555]")[0], 0.0f);

    struct Case
    {
        const char* text;
        bool overlong;
    };
    const Case cases[] = { { "0.30000001192092896", false }, { "0.0007086370605975389", false }, { "-12.00000000000000000000001", false },
                           { "1234567890123456789", true }, { "1234567890123456789.5", true }, { "1e-05", false },
                           { "1e+0000000001", true }, { "2E1234567890", true }, { "Take 1234567890", false } };
    for (const auto& c : cases)
        EXPECT_EQ (Torvelle::hasOverlongDigits (c.text), c.overlong) << c.text;
    EXPECT_TRUE (Torvelle::hasOverlongDigits ("12345678901", 9));
}

// Malformed UTF-8, once the framework has made a string of it, can lead the parser's character
// pointer over the end of the text (found by fuzzing the state block): such text is refused first.
TEST (BoundedXml, RefusesTextThatIsNotUtf8)
{
    const std::string overlong = "<a><b>\xc0\xc0\xc0\xc0</b></a>";
    const std::string truncated = "<a>x</a>\xf0";
    const std::string accented = "<a>\xc3\xa9</a>";
    EXPECT_EQ (boundedXml::parseData (overlong.data(), overlong.size()), nullptr);
    EXPECT_EQ (boundedXml::parseData (truncated.data(), truncated.size()), nullptr);
    EXPECT_NE (boundedXml::parseData (accented.data(), accented.size()), nullptr);

    const std::string withBom = "\xef\xbb\xbf" + accented;
    EXPECT_NE (boundedXml::parseData (withBom.data(), withBom.size()), nullptr);
}
