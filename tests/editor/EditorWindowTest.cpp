/*
 * Checks the plug-in's editor window. It must be the resizable editor and the drag container of
 * its views, and it opens at the size found in the settings file. It scales its 980x600 main
 * component to the window, keeps stored and dragged sizes at 980:600 and at least 245 wide, and
 * stores each new size. The helpers write a size through a short-lived processor, read it back
 * through a separate PropertiesFile as a later instance would, and replay a left-button drag on
 * the resize corner.
 */
#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/TorvelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace Torvelle;

namespace
{
// Every case starts without a settings file and leaves none behind.
class EditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }

    static juce::File settingsFile() { return Torvelle::settingsFile::location(); }

    static void storeSize (int width, int height)
    {
        // The processor exists only to reach its settings object; the size tests rely on a
        // processor created afterwards finding these values.
        TorvelleAudioProcessor processor;
        processor.getSettings()->setValue ("editor_width", width);
        processor.getSettings()->setValue ("editor_height", height);
    }

    // The size that a later instance of the plug-in finds in the file.
    static juce::Point<int> storedSize()
    {
        juce::PropertiesFile file (settingsFile(), Torvelle::settingsFile::options());
        // -1 marks a missing key, so a file without size entries reads as (-1, -1) and fails every
        // size comparison.
        return { file.getIntValue ("editor_width", -1), file.getIntValue ("editor_height", -1) };
    }

    static std::unique_ptr<TorvelleAudioProcessorEditor> openEditor (TorvelleAudioProcessor& processor)
    {
        // The test takes ownership through the unique_ptr. EXPECT is used here instead of ASSERT
        // because a fatal assertion cannot return from a function that returns a value, so callers
        // assert on the result.
        auto* editor = dynamic_cast<TorvelleAudioProcessorEditor*> (processor.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        return std::unique_ptr<TorvelleAudioProcessorEditor> (editor);
    }

    // Drags the editor's resize corner by (dx, dy), as the user does.
    static void dragResizeCorner (TorvelleAudioProcessorEditor& editor, float dx, float dy)
    {
        juce::Component* corner = editor.resizableCorner.get();
        ASSERT_NE (corner, nullptr);
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        auto event = [&] (juce::Point<float> position, bool dragged)
        {
            // Positions are in the corner's own coordinates: the press at its origin and the drag
            // to (dx, dy) give an offset of exactly (dx, dy). The events go straight to the
            // corner, not through the desktop.
            return juce::MouseEvent (source, position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                     corner, corner, now, {}, now, 1, dragged);
        };
        corner->mouseDown (event ({}, false));
        corner->mouseDrag (event ({ dx, dy }, true));
        corner->mouseUp (event ({ dx, dy }, true));
    }

    static bool isBlackRow (const juce::Image& image, int y)
    {
        // Every fifth column is sampled; any pixel that is not opaque black makes the row count as
        // drawn.
        for (int x = 0; x < image.getWidth(); x += 5)
            if (image.getPixelAt (x, y).getARGB() != 0xff000000)
                return false;
        return true;
    }
};
} // namespace

TEST_F (EditorWindowTest, IsThePluginsResizableEditorAndTheDragContainerOfItsViews)
{
    TorvelleAudioProcessor processor;
    const auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (processor.getActiveEditor(), editor.get());
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 980, 600));
    EXPECT_TRUE (editor->isResizable());
    EXPECT_NE (editor->resizableCorner, nullptr);

    auto& main = editor->getMainComponent();
    EXPECT_EQ (main.getParentComponent(), editor.get());
    EXPECT_TRUE (main.isVisible());
    for (juce::Component* view : { static_cast<juce::Component*> (&main.getPicker()), static_cast<juce::Component*> (&main.getChainView()) })
        EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (view), editor.get());
}

TEST_F (EditorWindowTest, OpensAtTheStoredSizeWithEverythingScaled)
{
    storeSize (1960, 1200);
    TorvelleAudioProcessor processor;
    const auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1960);
    EXPECT_EQ (editor->getHeight(), 1200);

    // The interface keeps its design size and is drawn at twice the scale.
    auto& main = editor->getMainComponent();
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 980, 600));
    EXPECT_EQ (main.getTransform(), juce::AffineTransform::scale (2.0f));
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
    // At scale 2 each design row covers two window rows, so 120–123, 516–519 and 996–999 are
    // design rows 60–61, 258–259 and 498–499. Rows 119, 124, 515 and 1000 lie just outside these,
    // so both edges of each gap are checked.
    for (const int gapRow : { 120, 123, 516, 519, 996, 999 })
        EXPECT_TRUE (isBlackRow (picture, gapRow)) << "row " << gapRow;
    for (const int viewRow : { 119, 124, 515, 1000 })
        EXPECT_FALSE (isBlackRow (picture, viewRow)) << "row " << viewRow;
}

TEST_F (EditorWindowTest, StoredSizesAreUsedWithinTheProportionAndMinimumWidth)
{
    struct Case
    {
        int storedWidth, storedHeight;
        int width, height;
    };
    // The window keeps 980:600, following the stored width, and is never narrower than 245:
    // a damaged file cannot open an invisible window.
    const Case cases[] = {
        { 1470, 900, 1470, 900 },
        { 245, 150, 245, 150 },
        { 1470, 500, 1470, 900 },
        { 100, 61, 245, 150 },
        { 0, 0, 245, 150 },
        { -5, -5, 245, 150 },
    };
    // Worked cases: 1470x500 takes its height from the width, 1470 × 600 / 980 = 900. A width of
    // 100, 0 or -5 is raised to 245, giving 245 × 600 / 980 = 150.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.storedWidth) + "x" + juce::String (c.storedHeight));
        storeSize (c.storedWidth, c.storedHeight);
        TorvelleAudioProcessor processor;
        const auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
    }
}

TEST_F (EditorWindowTest, ResizingKeepsTheProportionAndMinimumWidthAndIsRemembered)
{
    {
        TorvelleAudioProcessor processor;
        const auto editor = openEditor (processor);
        ASSERT_NE (editor, nullptr);
        // The first size is stored at once, also when it is the design size.
        EXPECT_EQ (storedSize(), juce::Point<int> (980, 600));

        struct Case
        {
            float dx, dy;
            int width, height;
        };
        // The drags build on one another: 980 + 490 = 1470, then 1470 − 735 = 735, then far below
        // the minimum to 245, then 245 + 735 = 980. The last drag moves only the height from 600
        // to 900, and the width follows to 1470.
        const Case cases[] = {
            { 490.0f, 300.0f, 1470, 900 },
            { -735.0f, -450.0f, 735, 450 },
            { -2000.0f, -2000.0f, 245, 150 },
            { 735.0f, 0.0f, 980, 600 },
            { 0.0f, 300.0f, 1470, 900 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.dx) + ", " + juce::String (c.dy));
            const auto before = editor->getBounds();
            dragResizeCorner (*editor, c.dx, c.dy);
            EXPECT_EQ (editor->getBounds().withSize (0, 0), before.withSize (0, 0));
            EXPECT_EQ (editor->getWidth(), c.width);
            EXPECT_EQ (editor->getHeight(), c.height);
            // The scale is width over 980, for example 735 / 980 = 0.75.
            EXPECT_EQ (editor->getMainComponent().getTransform(), juce::AffineTransform::scale ((float) c.width / 980.0f));
            EXPECT_EQ (storedSize(), juce::Point<int> (c.width, c.height));
        }
    }

    // Another instance (also after a restart of the host) opens at the last size.
    TorvelleAudioProcessor next;
    const auto reopened = openEditor (next);
    ASSERT_NE (reopened, nullptr);
    // The last drag left 1470x900, which the new processor reads back.
    EXPECT_EQ (reopened->getWidth(), 1470);
    EXPECT_EQ (reopened->getHeight(), 900);
}

TEST_F (EditorWindowTest, WithoutASettingsFileOpensAtTheDesignSizeAndStoresNothing)
{
    TorvelleAudioProcessor processor;
    // Without a settings object the editor opens at 980x600, and resizing still rescales the
    // interface. Nothing is written, so the file deleted in SetUp stays absent.
    processor.replaceSettings (nullptr);
    const auto editor = openEditor (processor);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 980);
    EXPECT_EQ (editor->getHeight(), 600);
    editor->setSize (490, 300);
    EXPECT_EQ (editor->getMainComponent().getTransform(), juce::AffineTransform::scale (0.5f));
    EXPECT_FALSE (settingsFile().exists());
}
