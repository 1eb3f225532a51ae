#include "effects/EffectTypeTable.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// docs/effects/make-pictures.sh draws a picture of every type the render tool lists: a type added
// or renamed without its picture drawn again, or a picture grown large, shows up here.
TEST (EffectPictures, EveryTypeButThruHasASmallPictureNamedAfterItInTheReadme)
{
    const juce::File source (TORVELLE_SOURCE_DIR);
    const auto folder = source.getChildFile ("docs/effects");
    const auto readme = source.getChildFile ("README.md").loadFileAsString();
    const Torvelle::EffectTypeTable table;

    juce::StringArray expected;
    for (int type = 1; type < Torvelle::numEffectTypes; ++type)
    {
        const auto name = table.entries[(size_t) type].name.toLowerCase().replaceCharacter (' ', '-');
        const auto fileName = juce::String (type).paddedLeft ('0', 2) + "-" + name + ".png";
        expected.add (fileName);
        SCOPED_TRACE (fileName.toStdString());

        const auto file = folder.getChildFile (fileName);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_LT (file.getSize(), 64 * 1024);
        const auto picture = juce::ImageFileFormat::loadFrom (file);
        EXPECT_EQ (picture.getWidth(), 784);
        EXPECT_EQ (picture.getHeight(), 299);
        EXPECT_TRUE (readme.contains ("](docs/effects/" + fileName + ")"));
    }

    juce::StringArray found;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.png"))
        found.add (file.getFileName());
    found.sort (false);
    EXPECT_EQ (found, expected);
}
