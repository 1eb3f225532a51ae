#pragma once

#include "core/TorvelleAudioProcessor.h"
#include "editor/EffectChainController.h"
#include "editor/EffectChainView.h"
#include "support/PresetFolder.h"
#include "ui/QWLook.h"

#include <gtest/gtest.h>

#include <map>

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

    void press (juce::Point<float> at)
    {
        down = at;
        target.mouseDown (mouseEventAt (target, at, mods, down));
    }

    void drag (juce::Point<float> to) { target.mouseDrag (mouseEventAt (target, to, mods, down, true)); }

    void release (juce::Point<float> at) { target.mouseUp (mouseEventAt (target, at, mods, down, true)); }

    void click (juce::Point<float> at)
    {
        press (at);
        target.mouseUp (mouseEventAt (target, at, mods, down));
    }

    juce::Point<float> down;
};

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

// Counts the messages of change broadcasters.
struct MessageCounter : juce::ChangeListener
{
    void listenTo (juce::ChangeBroadcaster& broadcaster, const juce::String& name)
    {
        names[&broadcaster] = name;
        broadcaster.addChangeListener (this);
    }

    ~MessageCounter() override
    {
        for (auto& [broadcaster, name] : names)
            broadcaster->removeChangeListener (this);
    }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override { received.add (names[source]); }

    std::map<juce::ChangeBroadcaster*, juce::String> names;
    juce::StringArray received;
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

    juce::SharedResourcePointer<qowk::QWLook> look;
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

    EffectBlockComponent& block (int slot) { return view.getBlock (slot); }
    EffectBlockMetaComponent& meta (int slot) { return view.getMeta (slot); }

    // Shows a view mode as a loaded state would, picked up at the next refresh.
    void loadViewMode (int slot, int mode)
    {
        processor.getViewModes().set ((size_t) slot, mode);
        processor.getViewModes().replaceAll (processor.getViewModes().getAll());
        controller.refresh();
    }

    EditorLook editorLook;
    PresetFolder presets;
    TorvelleAudioProcessor processor;
    EffectChainView view;
    EffectChainController controller { view, processor };
};
} // namespace TorvelleTest
