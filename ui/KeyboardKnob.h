#pragma once

#include "RotaryKnob.h"

namespace Torvelle
{
// The editor's knob, with the keyboard: it takes the keyboard focus, and the arrow keys turn it.
// Right and Up raise its value, Left and Down lower it, by 1 % of its range or one step of its interval, whichever is
// larger, and with Shift by a tenth of that (never less than one step). A knob with few values thus
// moves one value per key either way. Each key press is told to the knob's listeners as a drag of
// its own, so that a knob attached to a parameter makes it one gesture.
class KeyboardKnob : public RotaryKnob
{
public:
    KeyboardKnob();

    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;

private:
    // How far one key press moves the value, with or without Shift.
    double getKeyStep (bool fine) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardKnob)
};
} // namespace Torvelle
