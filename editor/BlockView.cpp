#include "BlockView.h"

#include "ui/FocusRing.h"

#include <utility>

namespace Torvelle
{
BlockView::BlockView (BlockSequencers& sequencersToShow) : sequencers (sequencersToShow)
{
    setWantsKeyboardFocus (true);
}

void BlockView::resized()
{
    layout = EditorLayout::BlockLayout (getWidth());
}

void BlockView::mouseDown (const juce::MouseEvent& e)
{
    // A press starts afresh, also when the release of a menu click went to the menu.
    endEdit();
    forgetGesture();
    blocksGesture = movesEffect (e.mods) || opensMenu (e.mods);

    if (! blocksGesture)
        pressed (e);
}

void BlockView::mouseDrag (const juce::MouseEvent& e)
{
    if (! blocksGesture)
        dragged (e);
}

void BlockView::mouseUp (const juce::MouseEvent& e)
{
    if (std::exchange (blocksGesture, false))
        return;

    released (e);
    endEdit();
}

bool BlockView::keyPressed (const juce::KeyPress& key)
{
    // Keys with other modifiers are left to the editor and the host (Ctrl+Z, for one).
    const auto modifiers = key.getModifiers();
    if (modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    const auto horizontal = code == juce::KeyPress::rightKey ? 1 : code == juce::KeyPress::leftKey ? -1 : 0;
    const auto vertical = code == juce::KeyPress::upKey ? 1 : code == juce::KeyPress::downKey ? -1 : 0;
    if (horizontal == 0 && vertical == 0)
        return false;

    // A press under way keeps its action to itself; the keys wait for the release.
    if (! editUnderWay)
    {
        keysUsed = true;
        arrowPressed (horizontal, vertical, modifiers.isShiftDown() ? fineKeyStep : keyStep);
    }

    return true;
}

void BlockView::focusGained (FocusChangeType cause)
{
    FocusRing::follow (*this, cause);
    keysUsed = false;

    if (partner != nullptr)
        partner->setHasFocusOutline (hasFocusOutline());
}

void BlockView::takeKeyboardFromPartner()
{
    if (partner == nullptr || ! partner->hasKeyboardFocus (false))
        return;

    const auto keysWereUsed = partner->keysUsed;
    grabKeyboardFocus();
    keysUsed = keysWereUsed;
}

void BlockView::beginEdit()
{
    editUnderWay = true;
    if (onEditBegan != nullptr)
        onEditBegan();
}

void BlockView::endEdit()
{
    if (std::exchange (editUnderWay, false) && onEditEnded != nullptr)
        onEditEnded();
}

juce::String BlockView::spokenPercent (float value)
{
    return juce::String (value * 100.0f, 1) + " %";
}
} // namespace Torvelle
