/*
 * Listens to one button and, on each click, advances the bound parameter to the next whole value
 * in its range, wrapping past the end. The range converts between the parameter's normalised value
 * and that whole value.
 */
#include "CyclingButtonParameterBinder.h"

#include "core/engine/ParameterLayout.h"

namespace Torvelle
{
CyclingButtonParameterBinder::CyclingButtonParameterBinder (juce::Button& buttonToListenTo,
                                                            juce::RangedAudioParameter& parameterToCycle,
                                                            juce::NormalisableRange<float> parameterRange,
                                                            const juce::PluginHostType& host)
    : button (&buttonToListenTo),
      parameter (&parameterToCycle),
      range (parameterRange),
      writeWithoutGesture (host.isAbletonLive())
{
    button->addListener (this);
}

CyclingButtonParameterBinder::~CyclingButtonParameterBinder()
{
    button->removeListener (this);
}

void CyclingButtonParameterBinder::buttonClicked (juce::Button* clicked)
{
    if (clicked != button)
        return;

    // With a range of 0 to 3 and the parameter at 3, next is 4, which is past the end, so it wraps
    // to 0 and normalises to 0.
    const auto current = roundHalfEven (range.convertFrom0to1 (parameter->getValue()));
    auto next = current + 1;
    if ((float) next > range.end)
        next = (int) range.start;

    const auto normalised = range.convertTo0to1 ((float) next);
    // Live gets the bare write; every other host sees begin, set and end as one gesture.
    if (writeWithoutGesture)
    {
        parameter->setValueNotifyingHost (normalised);
        return;
    }

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}
} // namespace Torvelle
