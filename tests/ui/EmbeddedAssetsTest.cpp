/*
 * Checks the resource table built into the binary and each SVG picture in it. The svgAssets table
 * lists each picture's resource name, original file name and canvas size. It drives both the name
 * check and the parameterised test. That test reads each resource as UTF-8 text, parses it into a
 * DrawableComposite, compares its content area and drawn bounds with the canvas, and draws it at
 * canvas size to count visible pixels.
 */
#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// Width and height are the canvas the picture declares, as its content area must report it.
struct SvgAsset
{
    const char* resource;
    const char* fileName;
    float width;
    float height;
};

const SvgAsset svgAssets[] = {
    { "filter_notch_svg", "filter_notch.svg", 500, 150 },   { "knob_back_svg", "knob_back.svg", 600, 600 },
    { "filter_hpf_svg", "filter_hpf.svg", 500, 150 },       { "filter_lpf_svg", "filter_lpf.svg", 500, 150 },
    { "ActiveOn_button_svg", "ActiveOn_button.svg", 200, 200 }, { "filter_bpf_svg", "filter_bpf.svg", 500, 150 },
    { "ActiveOff_button_svg", "ActiveOff_button.svg", 200, 200 }, { "lfo_square_svg", "lfo_square.svg", 500, 150 },
    { "lfo_tri_svg", "lfo_tri.svg", 500, 150 },             { "lfo_sine_svg", "lfo_sine.svg", 500, 150 },
    { "lfo_smooth_rnd_svg", "lfo_smooth_rnd.svg", 500, 150 }, { "lfo_saw_down_svg", "lfo_saw_down.svg", 500, 150 },
    { "lfo_saw_up_svg", "lfo_saw_up.svg", 500, 150 },       { "knob_front_svg", "knob_front.svg", 420, 420 },
    { "lfo_rnd_svg", "lfo_rnd.svg", 500, 150 },             { "NextClicked_svg", "NextClicked.svg", 200, 200 },
    { "Prev_svg", "Prev.svg", 200, 200 },                   { "QW_Typo_Light_svg", "QW_Typo_Light.svg", 350, 108 },
    { "Next_svg", "Next.svg", 200, 200 },                   { "ConfigIco_svg", "ConfigIco.svg", 200, 200 },
    { "DiskIco_svg", "DiskIco.svg", 200, 200 },             { "Torvelle_Logo_svg", "Torvelle_Logo.svg", 400, 100 },
    { "PrevClicked_svg", "PrevClicked.svg", 200, 200 },
};

// Names each parameterised case by its file name in failure messages.
void PrintTo (const SvgAsset& asset, std::ostream* stream)
{
    *stream << asset.fileName;
}

// Counts every pixel with non-zero alpha, however faint.
int countVisiblePixels (const juce::Image& image)
{
    int visible = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            visible += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return visible;
}
} // namespace

TEST (EmbeddedAssets, ResourceTableHoldsTheArtworkAndTheFontUnderTheirFileNames)
{
    // The 23 pictures in svgAssets and the font make the 24 entries; ASSERT stops before the name
    // checks if any is added or lost.
    ASSERT_EQ (BinaryData::namedResourceListSize, 24);

    for (const auto& asset : svgAssets)
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (asset.resource), asset.fileName) << asset.resource;

    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("RobotoMedium_ttf"), "Roboto-Medium.ttf");
}

class SvgAssetTest : public ::testing::TestWithParam<SvgAsset>
{
};

// Each picture must parse, fill its declared canvas and stay on it, and show something when drawn.
TEST_P (SvgAssetTest, ParsesIntoAVisibleDrawableOfItsSize)
{
    const auto& asset = GetParam();
    int size = 0;
    const auto* data = BinaryData::getNamedResource (asset.resource, size);
    ASSERT_NE (data, nullptr);

    // Reads exactly size bytes, the length the resource reports.
    const juce::String text (juce::CharPointer_UTF8 (data), (size_t) size);
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_FALSE (text.contains ("<text")) << "artwork must be outlines, not text";
    EXPECT_FALSE (text.contains ("xlink:href")) << "artwork must not refer to other files";

    auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
    ASSERT_NE (drawable, nullptr);
    // The parsed SVG must be a DrawableComposite, the type that carries the canvas as its content
    // area.
    auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());
    ASSERT_NE (composite, nullptr);
    EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (0, 0, asset.width, asset.height));

    const auto bounds = drawable->getDrawableBounds();
    EXPECT_FALSE (bounds.isEmpty());
    // A pixel of slack on each side: a 500 by 150 canvas accepts bounds from (-1, -1) to (501,
    // 151).
    EXPECT_TRUE (juce::Rectangle<float> (-1, -1, asset.width + 2, asset.height + 2).contains (bounds))
        << "drawn area " << bounds.toString() << " leaves the canvas";

    juce::Image image (juce::Image::ARGB, (int) asset.width, (int) asset.height, true);
    {
        juce::Graphics g (image);
        drawable->draw (g, 1.0f);
    }
    // More than one pixel in a hundred must show: over 750 for a 500 by 150 canvas.
    EXPECT_GT (countVisiblePixels (image), (int) (asset.width * asset.height) / 100);
}

// Named by resource identifier, since file names hold dots, which gtest case names may not
// contain.
INSTANTIATE_TEST_SUITE_P (EveryPicture, SvgAssetTest, ::testing::ValuesIn (svgAssets),
                          [] (const auto& info) { return std::string (info.param.resource); });
