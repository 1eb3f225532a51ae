#include "chain/ChainTestSupport.h"
#include "core/engine/SettingsFile.h"
#include "editor/TorvelleAudioProcessorEditor.h"
#include "support/HeadlessWindow.h"
#include "ui/PixelTools.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// What a user acts on: buttons, knobs, the blocks' pads and step editors and the picker's tiles.
// Labels and views that only show something are not controls, but a label lying on a control must
// explain it too.
bool isControl (const juce::Component& component)
{
    return dynamic_cast<const juce::Button*> (&component) != nullptr || dynamic_cast<const juce::Slider*> (&component) != nullptr
           || dynamic_cast<const BlockView*> (&component) != nullptr
           || dynamic_cast<const EffectMiniature*> (&component) != nullptr;
}

// What the tooltip window would show for a component under the pointer: it asks that component only.
juce::String tooltipOf (juce::Component& component)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (&component);
    return client != nullptr ? client->getTooltip() : juce::String();
}

void collectControls (juce::Component& parent, std::vector<juce::Component*>& controls)
{
    for (auto* child : parent.getChildren())
    {
        if (isControl (*child))
            controls.push_back (child);
        collectControls (*child, controls);
    }
}

juce::String describe (juce::Component& component, juce::Component& root)
{
    return juce::String (typeid (component).name()) + " \"" + component.getName() + "\" at "
           + root.getLocalArea (&component, component.getLocalBounds()).toString();
}

// The whole editor at its design size; two slots show their pads, two their X steps and two their
// Y steps, so that every kind of control is showing somewhere. The window sizes tried here are not
// left behind for later editors.
struct EditorTooltips : ::testing::Test
{
    EditorTooltips()
    {
        editor.setSize (980, 600);
        processor.getViewModes().replaceAll ({ 0, 0, 1, 1, 2, 2 });
        main.timerCallback();
    }

    ~EditorTooltips() override
    {
        juce::Typeface::clearTypefaceCache();
        Torvelle::settingsFile::location().deleteFile();
    }

    PresetFolder presets;
    TorvelleAudioProcessor processor;
    TorvelleAudioProcessorEditor editor { processor };
    MainComponent& main = editor.getMainComponent();
};
} // namespace

TEST_F (EditorTooltips, EveryControlHasOne)
{
    std::vector<juce::Component*> controls;
    collectControls (main, controls);
    // 5 in the header, 24 tiles, 6 blocks with a pad, a step editor, 3 strip toggles, 3 strip
    // columns and 8 sequencer controls each, 3 knobs and 10 randomizer buttons in the footer.
    EXPECT_EQ (controls.size(), 5u + 24u + 6u * (2u + 3u + 3u + 8u) + 3u + 10u);

    for (auto* control : controls)
        EXPECT_TRUE (tooltipOf (*control).isNotEmpty()) << describe (*control, main);
}

// The tooltip window asks only the component under the pointer: wherever the pointer rests on a
// control, what it touches there, a label lying on the control included, must have a tooltip.
TEST_F (EditorTooltips, WhateverThePointerTouchesOnAControlHasOne)
{
    std::set<juce::Component*> silent;
    int pointsOnControls = 0;

    for (int y = 0; y < main.getHeight(); y += 3)
    {
        for (int x = 0; x < main.getWidth(); x += 3)
        {
            auto* touched = main.getComponentAt (x, y);
            auto* control = touched;
            while (control != nullptr && control != &main && ! isControl (*control))
                control = control->getParentComponent();

            if (control == nullptr || control == &main)
                continue;

            ++pointsOnControls;
            if (tooltipOf (*touched).isEmpty())
                silent.insert (touched);
        }
    }

    EXPECT_GT (pointsOnControls, 10000);
    for (auto* component : silent)
        ADD_FAILURE() << "no tooltip: " << describe (*component, main);
}

TEST_F (EditorTooltips, APickerTileStartsWithItsEffectsDescription)
{
    const juce::SharedResourcePointer<Torvelle::EffectTypeTable> table;
    auto& picker = main.getPicker();
    for (int row = 0; row < picker.getNumRows(); ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            auto& tile = picker.getMiniature (row, column);
            EXPECT_TRUE (tile.getTooltip().startsWith (table->entries[(size_t) tile.getTypeIndex()].description)) << tile.getName();
        }
    }
}

// Tooltips are drawn inside the window, unscaled, in the look's colours: a light box with a black
// edge and dark text.
TEST_F (EditorTooltips, TheWindowShowsThemInTheLooksColours)
{
    for (const auto width : { 980, 1960 })
    {
        SCOPED_TRACE (width);
        editor.setSize (width, width * 600 / 980);
        auto& window = editor.getTooltipWindow();
        ASSERT_EQ (window.getParentComponent(), &editor);
        EXPECT_FALSE (window.isVisible());

        window.displayTip (editor.localPointToGlobal (juce::Point<int> (100, 100)), "Output gain, after the effects.");
        ASSERT_TRUE (window.isVisible());
        const auto tip = window.getBounds();
        EXPECT_TRUE (editor.getLocalBounds().contains (tip));

        const auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (picture.getPixelAt (tip.getX() + 2, tip.getY() + 2), juce::Colour (0xffbdbdbd));
        EXPECT_EQ (picture.getPixelAt (tip.getX(), tip.getCentreY()), juce::Colour (0xff000000));
        int darkText = 0;
        for (int x = tip.getX() + 2; x < tip.getRight() - 2; ++x)
            darkText += pixel_tools::isClose (picture.getPixelAt (x, tip.getCentreY()), juce::Colour (0xff272727), 30);
        EXPECT_GT (darkText, 5);

        window.hideTip();
    }
}

// A knob shows its value above itself and its tooltip below the pointer, so neither covers the
// other, at every scale of the window. The editor is in a window, where the knobs on show are the
// three of the footer and the rate and length of the four blocks showing steps.
TEST_F (EditorTooltips, AKnobsTooltipLeavesItsReadoutInSight)
{
    HeadlessWindow window { editor };
    std::vector<juce::Component*> controls;
    collectControls (main, controls);

    for (const auto width : { 980, 1960 })
    {
        editor.setSize (width, width * 600 / 980);
        int knobsChecked = 0;
        for (auto* control : controls)
        {
            auto* knob = dynamic_cast<RotaryKnob*> (control);
            if (knob == nullptr || ! knob->isShowing())
                continue;

            ++knobsChecked;
            SCOPED_TRACE (describe (*knob, main) + " at width " + juce::String (width));
            const auto centre = knob->getLocalBounds().getCentre();
            Gesture gesture { *knob };
            gesture.press (centre.toFloat());
            auto* readout = knob->getCurrentPopupDisplay();
            ASSERT_NE (readout, nullptr);

            const auto pointer = editor.getLocalPoint (knob, centre);
            const auto tip = editor.getLookAndFeel().getTooltipBounds (knob->getTooltip(), pointer, editor.getLocalBounds());
            const auto readoutArea = editor.getLocalArea (readout->getParentComponent(), readout->getBounds());
            EXPECT_FALSE (tip.intersects (readoutArea)) << tip.toString() << " over " << readoutArea.toString();
            gesture.release (centre.toFloat());
        }
        EXPECT_EQ (knobsChecked, 3 + 4 * 2) << "at width " << width;
    }
}
