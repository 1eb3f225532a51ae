#pragma once

#include "chain/ChainTestSupport.h"
#include "support/HeadlessWindow.h"
#include "support/MessageLoop.h"
#include "support/PresetFolder.h"
#include "ui/UiTestSupport.h"

#include "editor/TorvelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace TorvelleTest
{
// The whole editor in a window without a screen, so that its controls take the keyboard focus and
// keys reach them the way a keyboard's do.
struct KeyboardFixture : ::testing::Test
{
    KeyboardFixture() { main.timerCallback(); }

    Torvelle::EffectBlockComponent& block (int slot) { return main.getChainView().getBlock (slot); }
    Torvelle::XYPad& pad (int slot) { return block (slot).getPad(); }
    Torvelle::StepEditor& steps (int slot) { return block (slot).getStepEditor(); }
    Torvelle::EffectBlockMetaComponent& strip (int slot) { return main.getChainView().getMeta (slot); }

    // Shows a sequencer (or the pad) in a slot's block, as a click on the strip does, and leaves
    // nothing to undo.
    void show (int slot, int mode)
    {
        click (strip (slot).getSelectButton (mode));
        main.timerCallback();
        processor.getEditHistory().clear();
    }

    void focus (juce::Component& control)
    {
        control.grabKeyboardFocus();
        ASSERT_TRUE (control.hasKeyboardFocus (false)) << control.getTitle();
    }

    // Presses Tab from the interface itself until the control has the focus.
    void tabTo (juce::Component& control)
    {
        focus (main);
        for (int presses = 0; presses < 200 && ! control.hasKeyboardFocus (false); ++presses)
            window.tab();
        ASSERT_TRUE (control.hasKeyboardFocus (false)) << control.getTitle();
    }

    // A key from the keyboard, to whatever has the focus; button clicks it sets off arrive too.
    bool press (const juce::KeyPress& key)
    {
        const auto used = window.press (key);
        dispatchPendingMessages();
        return used;
    }

    PresetFolder presets;
    Torvelle::TorvelleAudioProcessor processor;
    Torvelle::TorvelleAudioProcessorEditor editor { processor };
    Torvelle::MainComponent& main = editor.getMainComponent();
    HeadlessWindow window { editor };
};

inline const juce::KeyPress spaceKey { juce::KeyPress::spaceKey };
inline const juce::KeyPress returnKey { juce::KeyPress::returnKey };
inline const juce::KeyPress undoKey { 'z', juce::ModifierKeys::commandModifier, 0 };

// An arrow key, with Shift held or not.
inline juce::KeyPress arrow (int keyCode, bool shift = false)
{
    return { keyCode, shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys(), 0 };
}
} // namespace TorvelleTest
