#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TorvelleTest
{
// The window system's side of a window that has no screen: it takes the keyboard focus when asked
// and keeps whatever bounds it is given. Key presses given to it go the way a real window sends
// them: to the focused component, then up through its parents, with Tab moving the focus.
class HeadlessPeer final : public juce::ComponentPeer
{
public:
    HeadlessPeer (juce::Component& window, int styleFlags) : juce::ComponentPeer (window, styleFlags) {}

    void* getNativeHandle() const override { return const_cast<HeadlessPeer*> (this); }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> position) override { return position + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> position) override { return position - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> position, bool) const override { return bounds.withZeroOrigin().contains (position); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { juce::BorderSize<int>() }; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return focused; }
    void grabFocus() override { focused = true; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>& area) override { repainted.add (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }

    // Every area the window was asked to draw again, in window coordinates, until cleared.
    juce::RectangleList<int> repainted;

private:
    juce::Rectangle<int> bounds;
    bool focused = false;
};

// A top-level window around a component, on a desktop without a screen: inside it components can
// take the keyboard focus, keys reach them as from a keyboard, and accessibility handlers exist.
class HeadlessWindow final : public juce::Component
{
public:
    explicit HeadlessWindow (juce::Component& content)
    {
        setBounds (content.getBounds().withZeroOrigin());
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }

    ~HeadlessWindow() override
    {
        removeFromDesktop();
        // The framework drops its focus outline for a window that has gone in a message of its own.
        dispatchPendingMessages();
    }

    // What the window was asked to draw again since the last call, in window coordinates.
    juce::RectangleList<int> takeRepaintedArea()
    {
        auto& peer = static_cast<HeadlessPeer&> (*getPeer());
        return std::exchange (peer.repainted, {});
    }

    // A key as the keyboard sends it; true when a component used it.
    bool press (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    // Presses Tab (or Shift+Tab) and returns the component that has the focus afterwards.
    juce::Component* tab (bool forwards = true)
    {
        press (juce::KeyPress (juce::KeyPress::tabKey, forwards ? juce::ModifierKeys() : juce::ModifierKeys (juce::ModifierKeys::shiftModifier), 0));
        return juce::Component::getCurrentlyFocusedComponent();
    }

    // A click in the middle of a component, of the left button or the ones given, as the mouse sends it.
    void click (juce::Component& target, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        const auto centre = getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        auto& peer = *getPeer();
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, buttons,
                               juce::MouseInputSource::defaultPressure, 0.0f, now);
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, {}, juce::MouseInputSource::defaultPressure, 0.0f, now + 10);
    }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new HeadlessPeer (*this, styleFlags); }
};
} // namespace TorvelleTest
