/*
 * Tests two editor bindings against parameters of a harnessed processor: a value display that
 * writes a parameter's text into a label, and a binder that steps a parameter through its range on
 * each click of a button. Two listener structs do the counting: one counts a label's text changes
 * and those made off the message thread, the other counts a parameter's value changes and gesture
 * begins and ends. The fixture reads and writes parameters in their own units. Counts are checked
 * both before and after dispatchPendingMessages, which tells apart updates made at once from
 * updates posted for the message thread.
 */
#include "editor/CyclingButtonParameterBinder.h"
#include "editor/ValueDisplayBinding.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Torvelle;

namespace
{
// Records every text change of a label and whether it arrived on the message thread.
struct LabelWatch : juce::Label::Listener
{
    // Registers in the constructor and unregisters in the destructor, so the label must outlive
    // the watch; each test declares the label first for that reason.
    explicit LabelWatch (juce::Label& labelToWatch) : label (labelToWatch) { label.addListener (this); }
    ~LabelWatch() override { label.removeListener (this); }

    void labelTextChanged (juce::Label*) override
    {
        ++changes;
        // The check is false when the listener runs on another thread, so each such change adds
        // one; the tests expect zero.
        offMessageThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1;
    }

    juce::Label& label;
    int changes = 0;
    int offMessageThread = 0;
};

// Counts a parameter's value changes and change gestures.
struct ParameterWatch : juce::AudioProcessorParameter::Listener
{
    explicit ParameterWatch (juce::AudioProcessorParameter& parameterToWatch) : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }
    ~ParameterWatch() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++values; }
    // One increment per gesture notification, to begins or ends depending on the flag.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int values = 0, begins = 0, ends = 0;
};

class ParameterBindingTest : public ::testing::Test
{
protected:
    // The result of getParameter is dereferenced directly, so id must name a parameter in the
    // processor's tree.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *host.processor.getParameterTree().getParameter (id); }

    void set (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        // The value is given in the parameter's own units and converted to 0..1; listeners are
        // notified from the thread that calls set.
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Converts the normalised value back to parameter units, so a direction parameter reads 0, 1
    // or 2 rather than a fraction.
    float value (const juce::String& id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    TorvelleTest::ProcessorHarness host;
};
} // namespace

TEST_F (ParameterBindingTest, ValueLabelShowsTheTextAtOnceFromTheMessageThread)
{
    set ("x_seq_divisions_2", 4.0f);
    juce::Label label;
    LabelWatch watch (label);
    {
        // The parameter already holds 4, so the constructor writes "1/4" at once, which is the
        // first counted change.
        ValueDisplayBinding binding (host.processor.getParameterTree(), "x_seq_divisions_2", label);
        EXPECT_EQ (label.getText(), "1/4");
        EXPECT_EQ (watch.changes, 1);

        // Set on the message thread, the label changes before any dispatch, as the count of 2
        // shows.
        set ("x_seq_divisions_2", 8.0f);
        EXPECT_EQ (label.getText(), "1/8");
        EXPECT_EQ (watch.changes, 2);

        // Nothing was left for later.
        TorvelleTest::dispatchPendingMessages();
        EXPECT_EQ (watch.changes, 2);
    }

    // Once the binding has gone, the label is left alone.
    set ("x_seq_divisions_2", 2.0f);
    TorvelleTest::dispatchPendingMessages();
    EXPECT_EQ (label.getText(), "1/8");
    // No update in this test, the initial one included, ran off the message thread.
    EXPECT_EQ (watch.offMessageThread, 0);
}

TEST_F (ParameterBindingTest, ValueLabelFollowsOtherThreadsOnlyOnTheMessageThread)
{
    set ("y_seq_steps_5", 16.0f);
    juce::Label label;
    ValueDisplayBinding binding (host.processor.getParameterTree(), "y_seq_steps_5", label);
    // The watch is attached after the binding, so the "16" written by the constructor is not
    // counted and changes start at 0.
    LabelWatch watch (label);

    // The value is set on another thread; the label keeps "16" until the posted update is
    // dispatched.
    std::thread automation ([this] { set ("y_seq_steps_5", 7.0f); });
    automation.join();
    EXPECT_EQ (label.getText(), "16");
    EXPECT_EQ (watch.changes, 0);

    TorvelleTest::dispatchPendingMessages();
    EXPECT_EQ (label.getText(), "7");
    EXPECT_EQ (watch.changes, 1);

    // A change on the message thread overtakes a pending one, which then does not show again.
    std::thread late ([this] { set ("y_seq_steps_5", 9.0f); });
    late.join();
    // The message thread sets 3 while the 9 from the other thread is still pending; dispatching
    // then must not show 9, leaving two changes in all, 7 and 3.
    set ("y_seq_steps_5", 3.0f);
    EXPECT_EQ (label.getText(), "3");
    TorvelleTest::dispatchPendingMessages();
    EXPECT_EQ (label.getText(), "3");
    EXPECT_EQ (watch.changes, 2);
    EXPECT_EQ (watch.offMessageThread, 0);
}

TEST_F (ParameterBindingTest, ValueLabelOfAnUnknownParameterStaysAsItIs)
{
    juce::Label label ({}, "unchanged");
    ValueDisplayBinding binding (host.processor.getParameterTree(), "no_such_parameter", label);
    EXPECT_EQ (label.getText(), "unchanged");
}

TEST_F (ParameterBindingTest, CyclingButtonStepsThroughTheRangeWithOneGesturePerClick)
{
    struct Case
    {
        const char* name;
        juce::PluginHostType::HostType host;
        int gesturesPerClick;
    };
    // Unknown host and Reaper expect one begin and one end per click; both Live host types expect
    // no gestures at all.
    const Case cases[] = {
        { "any host", juce::PluginHostType::UnknownHost, 1 },
        { "Reaper", juce::PluginHostType::Reaper, 1 },
        { "Live 8", juce::PluginHostType::AbletonLive8, 0 },
        { "Live, other version", juce::PluginHostType::AbletonLiveGeneric, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Reset every case, because the previous case's four clicks leave the parameter at 1.
        set ("x_seq_direction_1", 0.0f);
        auto& direction = parameter ("x_seq_direction_1");
        juce::TextButton button;
        juce::PluginHostType hostType;
        // Overwriting type makes the binder see this host instead of the one the test runs in.
        hostType.type = c.host;
        CyclingButtonParameterBinder binder (button, direction, direction.getNormalisableRange(), hostType);
        // Made after the reset, so only the clicks below are counted.
        ParameterWatch watch (direction);

        // From 0, clicks go 1, 2, then wrap past the top of the range back to 0, then 1.
        for (const float expected : { 1.0f, 2.0f, 0.0f, 1.0f })
        {
            button.triggerClick();
            TorvelleTest::dispatchPendingMessages();
            EXPECT_EQ (value ("x_seq_direction_1"), expected);
        }
        // One value change per click, whatever the host.
        EXPECT_EQ (watch.values, 4);
        EXPECT_EQ (watch.begins, 4 * c.gesturesPerClick);
        EXPECT_EQ (watch.ends, 4 * c.gesturesPerClick);

        // Clicks of another button reaching the binder are not its business.
        juce::TextButton other;
        // A click from a button other than its own leaves the value count at 4.
        binder.buttonClicked (&other);
        EXPECT_EQ (watch.values, 4);
    }
}

TEST_F (ParameterBindingTest, CyclingButtonLetsGoOfItsButton)
{
    set ("y_seq_direction_0", 0.0f);
    auto& direction = parameter ("y_seq_direction_0");
    juce::TextButton button;
    {
        // The binder is destroyed before the click, so the click must leave the value at 0.
        CyclingButtonParameterBinder binder (button, direction, direction.getNormalisableRange());
    }
    button.triggerClick();
    TorvelleTest::dispatchPendingMessages();
    EXPECT_EQ (value ("y_seq_direction_0"), 0.0f);
}
