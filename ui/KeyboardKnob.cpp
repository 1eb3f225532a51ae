#include "KeyboardKnob.h"

#include "FocusRing.h"

namespace Torvelle
{
KeyboardKnob::KeyboardKnob()
{
    setWantsKeyboardFocus (true);
}

double KeyboardKnob::getKeyStep (bool fine) const
{
    const auto range = getRange();
    return juce::jmax (getInterval(), range.getLength() * (fine ? 0.001 : 0.01));
}

bool KeyboardKnob::keyPressed (const juce::KeyPress& key)
{
    // Keys with other modifiers are left to the editor and the host (Ctrl+Z, for one).
    const auto modifiers = key.getModifiers();
    if (modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    const auto direction = (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)    ? 1.0
                           : (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey) ? -1.0
                                                                                                   : 0.0;
    if (direction == 0.0)
        return false;

    // At either end a press has nothing to change, and makes no gesture.
    if (getValue() == (direction > 0.0 ? getMaximum() : getMinimum()))
        return true;

    // Told as a drag, so that an attached parameter takes the press as one gesture.
    const ScopedDragNotification drag (*this);
    setValue (getValue() + direction * getKeyStep (modifiers.isShiftDown()), juce::sendNotificationSync);
    return true;
}

void KeyboardKnob::focusGained (FocusChangeType cause)
{
    FocusRing::follow (*this, cause);
    RotaryKnob::focusGained (cause);
}
} // namespace Torvelle
