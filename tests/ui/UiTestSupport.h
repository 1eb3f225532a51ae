#pragma once

#include "core/plugin/TorvelleAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace TorvelleTest
{
// Presses and releases the left mouse button in the middle of a button, as a user's click would.
inline void click (juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto& component = static_cast<juce::Component&> (button);
    component.mouseDown ({ source, centre, left, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button, now, centre, now, 1, false });
    component.mouseUp ({ source, centre, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button, now, centre, now, 1, false });
}

// Drags the left mouse button across a component from one point to another and lets go.
inline void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    component.mouseDown ({ source, from, left, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, from, now, 1, false });
    for (int i = 1; i <= 4; ++i)
    {
        const auto at = from + (to - from) * ((float) i / 4.0f);
        component.mouseDrag ({ source, at, left, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, from, now, 1, true });
    }
    component.mouseUp ({ source, to, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, from, now, 1, true });
}

// Records the host's view of edits: every gesture begin and end in order, by parameter index, and
// the notices that the saved state changed outside the parameters.
struct GestureLog final : juce::AudioProcessorListener
{
    // Each parameter's begins and ends in order, "(" and ")": "()" for one closed gesture.
    using Sequences = std::map<int, std::string>;

    explicit GestureLog (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) { processor.addListener (this); }
    ~GestureLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { stateChanges += details.nonParameterStateChanged ? 1 : 0; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        begun.push_back (index);
        gestures[index] += '(';
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ended.push_back (index);
        gestures[index] += ')';
    }

    // Whether some parameter had a gesture, and every one that had gestures had exactly one, ended.
    bool eachPairedOnce() const
    {
        return ! gestures.empty() && std::all_of (gestures.begin(), gestures.end(), [] (const auto& entry) { return entry.second == "()"; });
    }

    juce::AudioProcessor& processor;
    std::vector<int> begun, ended, changed;
    Sequences gestures;
    int stateChanges = 0;
};

// The parameter index of an identifier.
inline int parameterIndex (Torvelle::TorvelleAudioProcessor& processor, const juce::String& id)
{
    return processor.getParameterTree().getParameter (id)->getParameterIndex();
}

// One closed gesture for each of the given parameters, as a GestureLog writes them.
inline GestureLog::Sequences oneGestureEach (Torvelle::TorvelleAudioProcessor& processor, const std::vector<juce::String>& ids)
{
    GestureLog::Sequences sequences;
    for (const auto& id : ids)
        sequences[parameterIndex (processor, id)] = "()";
    return sequences;
}

inline float parameterValue (Torvelle::TorvelleAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

inline void setParameter (Torvelle::TorvelleAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace TorvelleTest
