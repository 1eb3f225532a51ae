#pragma once

#include "FocusRing.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// A button of any of the framework's kinds that shows the focus ring when Tab brings the focus to
// it, and that Space then presses as well as Return. After a click Space goes on to the host,
// whose transport it usually starts.
template <typename ButtonType>
class KeyboardButton : public ButtonType
{
public:
    using ButtonType::ButtonType;

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress (juce::KeyPress::spaceKey) && this->isEnabled() && this->hasFocusOutline())
        {
            this->triggerClick();
            return true;
        }

        return ButtonType::keyPressed (key);
    }

    void focusGained (juce::Component::FocusChangeType cause) override
    {
        FocusRing::follow (*this, cause);
        ButtonType::focusGained (cause);
    }
};
} // namespace Torvelle
