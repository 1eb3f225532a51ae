/*
 * Mirrors one parameter's value text into a label. The constructor subscribes and fills the label
 * at once. A change on the message thread redraws directly, and a change from any other thread
 * posts an async update. The destructor unsubscribes before dropping any update already posted.
 */
#include "ValueDisplayBinding.h"

namespace Torvelle
{
ValueDisplayBinding::ValueDisplayBinding (juce::AudioProcessorValueTreeState& stateToUse,
                                          const juce::String& parameterToShow,
                                          juce::Label& labelToUpdate)
    : state (&stateToUse), parameterID (parameterToShow), label (&labelToUpdate)
{
    state->addParameterListener (parameterID, this);
    showValueText();
}

ValueDisplayBinding::~ValueDisplayBinding()
{
    state->removeParameterListener (parameterID, this);
    // Once unsubscribed no new update can be posted, so cancelling here drops any update still
    // queued.
    cancelPendingUpdate();
}

void ValueDisplayBinding::parameterChanged (const juce::String&, float)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // A queued update would only repeat what is shown now.
        cancelPendingUpdate();
        showValueText();
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void ValueDisplayBinding::handleAsyncUpdate()
{
    showValueText();
}

void ValueDisplayBinding::showValueText()
{
    // The text is read fresh from the parameter, so a late update never shows a stale value.
    if (auto* parameter = state->getParameter (parameterID))
    {
        text = parameter->getText (parameter->getValue(), 512);
        label->setText (text, juce::sendNotificationSync);
    }
}
} // namespace Torvelle
