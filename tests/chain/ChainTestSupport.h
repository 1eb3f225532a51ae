#pragma once

#include "core/plugin/TorvelleAudioProcessor.h"
#include "editor/EffectChainController.h"
#include "editor/EffectChainView.h"
#include "support/PresetFolder.h"
#include "ui/QWLook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace TorvelleTest
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys controlLeftButton { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

// A mouse event as the framework would deliver it to target, at a position in target's coordinates.
inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                                      juce::Point<float> downPosition = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, now, downPosition, now, 1, dragged };
}

// Press, drag along the given points and release on a component, as a real pointer gesture would.
struct Gesture
{
    juce::Component& target;
    juce::ModifierKeys mods = leftButton;
    // A component that listens to the target's mouse, and hears each event after the target.
    juce::Component* listener = nullptr;

    void press (juce::Point<float> at)
    {
        down = at;
        deliver (&juce::Component::mouseDown, mouseEventAt (target, at, mods, down));
    }

    void drag (juce::Point<float> to) { deliver (&juce::Component::mouseDrag, mouseEventAt (target, to, mods, down, true)); }

    void release (juce::Point<float> at) { deliver (&juce::Component::mouseUp, mouseEventAt (target, at, mods, down, true)); }

    void click (juce::Point<float> at)
    {
        press (at);
        deliver (&juce::Component::mouseUp, mouseEventAt (target, at, mods, down));
    }

    void deliver (void (juce::Component::*handler) (const juce::MouseEvent&), const juce::MouseEvent& event)
    {
        (target.*handler) (event);
        if (listener != nullptr)
            (listener->*handler) (event);
    }

    juce::Point<float> down;
};

// The view an effect block shows: its pad, or its step editor.
inline Torvelle::BlockView& shownView (Torvelle::EffectBlockComponent& block)
{
    if (block.getViewMode() == Torvelle::EffectBlockComponent::padMode)
        return block.getPad();
    return block.getStepEditor();
}

// A gesture on an effect block where its view shows, as the framework delivers it: to the view,
// then to the block, which listens to its views for the presses that are its own.
inline Gesture blockGesture (Torvelle::EffectBlockComponent& block, juce::ModifierKeys mods = leftButton)
{
    return { shownView (block), mods, &block };
}

// Clicks whatever component a real pointer would hit at a position inside root.
inline juce::Component* clickAt (juce::Component& root, juce::Point<int> position, juce::ModifierKeys mods = leftButton)
{
    auto* hit = root.getComponentAt (position);

    if (hit == nullptr)
        return nullptr;

    const auto local = hit->getLocalPoint (&root, position).toFloat();
    Gesture { *hit, mods }.click (local);
    return hit;
}

// Notes the calls of callbacks by name, in order, and passes each on to the callback it listens
// to, which it gives back when it goes. A callback given an axis is noted with the axis's name.
struct CallbackLog
{
    template <typename... Args>
    void listenTo (std::function<void (Args...)>& callback, const juce::String& name)
    {
        listen (callback, [this, name] (Args...) { received.add (name); });
    }

    void listenTo (std::function<void (int)>& callback, const juce::String& name)
    {
        listen (callback, [this, name] (int axis) { received.add (name + " " + Torvelle::axisNames[(size_t) axis]); });
    }

    ~CallbackLog()
    {
        for (auto& restore : restorers)
            restore();
    }

    juce::StringArray received;

private:
    template <typename... Args, typename Note>
    void listen (std::function<void (Args...)>& callback, Note note)
    {
        auto previous = callback;
        callback = [note, previous] (Args... args)
        {
            note (args...);
            if (previous != nullptr)
                previous (args...);
        };
        restorers.push_back ([&callback, previous] { callback = previous; });
    }

    std::vector<std::function<void()>> restorers;
};

// Counts begin and end of change gestures per parameter index.
struct GestureCounter : juce::AudioProcessorListener
{
    explicit GestureCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begins[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ends[index]; }

    juce::AudioProcessor& processor;
    std::map<int, int> begins, ends;
};

// Draws with the editor's own look, installed as the main component installs it. The process-wide
// typeface cache keeps whatever the look of the moment chose for a font name, so it is emptied on
// both sides: text drawn here must not decide the fonts of later tests, nor earlier tests these.
struct EditorLook
{
    EditorLook()
    {
        juce::Typeface::clearTypefaceCache();
        juce::Desktop::getInstance().setDefaultLookAndFeel (&look.get());
    }

    ~EditorLook()
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::SharedResourcePointer<Torvelle::QWLook> look;
};

// A processor with its chain view and controller, laid out as in the editor (980 × 238).
struct ChainFixture : ::testing::Test
{
    ChainFixture()
    {
        view.setBounds (0, 0, 980, 238);
        controller.refresh();
    }

    juce::String id (Torvelle::SlotParameter parameter, int slot) const
    {
        return Torvelle::slotParameterId (slot, (Torvelle::SlotParameter) parameter);
    }

    juce::RangedAudioParameter& parameter (Torvelle::SlotParameter which, int slot)
    {
        return *processor.getParameterTree().getParameter (id (which, slot));
    }

    float value (Torvelle::SlotParameter which, int slot)
    {
        auto& p = parameter (which, slot);
        return p.convertFrom0to1 (p.getValue());
    }

    void set (Torvelle::SlotParameter which, int slot, float newValue)
    {
        auto& p = parameter (which, slot);
        p.setValueNotifyingHost (p.convertTo0to1 (newValue));
    }

    Torvelle::EffectBlockComponent& block (int slot) { return view.getBlock (slot); }
    Torvelle::EffectBlockMetaComponent& meta (int slot) { return view.getMeta (slot); }

    // Shows a view mode as a loaded state would, picked up at the next refresh.
    void loadViewMode (int slot, int mode)
    {
        processor.getViewModes().set ((size_t) slot, mode);
        processor.getViewModes().replaceAll (processor.getViewModes().getAll());
        controller.refresh();
    }

    EditorLook editorLook;
    PresetFolder presets;
    Torvelle::TorvelleAudioProcessor processor;
    Torvelle::EffectChainView view;
    Torvelle::EffectChainController controller { view, processor };
};
} // namespace TorvelleTest
