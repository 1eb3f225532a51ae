#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Torvelle
{
// The ring that marks the control with the keyboard focus: two pixels of the palette's light grey
// along the inside of the control, or a pixel away around it when the control is too small to hold
// it. It shows when the focus came by Tab or Shift+Tab, not when a click brought it, so that what
// a mouse user sees does not change.
namespace FocusRing
{
// What the editor's looks give the framework for a focused control that asks for an outline.
std::unique_ptr<juce::FocusOutline> create();

// Called from a control's focusGained: Tab turns its ring on, a click off; focus that comes back
// with the window keeps what it had. Controls read the same flag, hasFocusOutline(), as "the
// keyboard brought the focus here".
void follow (juce::Component& control, juce::Component::FocusChangeType cause);
} // namespace FocusRing
} // namespace Torvelle
