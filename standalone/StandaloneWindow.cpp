/*
 * Builds the Standalone window on the framework's one, adding the transport bar above the editor
 * and a clock that moves the transport with the audio device. The constructor makes the transport
 * the processor's play head, registers the clock with the device manager and resizes once so the
 * frame counts the bar. The destructor takes the clock off again. The options menu passes each
 * choice to the framework and, after a reset, gives the transport to the new processor. Bar edits
 * are written to the Standalone's settings whenever the player has settings.
 */
#include "StandaloneWindow.h"

#include "TransportSettings.h"

namespace Torvelle
{
StandaloneWindow::StandaloneWindow (const juce::String& title, juce::Colour backgroundColour, juce::PropertySet* settings,
                                    StandaloneTransport& transportToUse)
    : juce::StandaloneFilterWindow (title, backgroundColour, settings, false),
      transport (transportToUse)
{
    // The bar reports only tempo and play-state edits, and each one is saved at once; with no
    // settings object nothing is written.
    bar.onChange = [this]
    {
        if (auto* settingsToWrite = pluginHolder->settings.get())
            transportSettings::store (transport, *settingsToWrite);
    };
    Component::addAndMakeVisible (bar);

    giveTransportToProcessor();
    // The clock is added after the framework's player has registered its own callback with the
    // same device manager.
    getDeviceManager().addAudioCallback (&clock);

    // The framework's window took its size before the bar joined the frame.
    if (auto* content = getContentComponent())
        setContentComponentSize (content->getWidth(), content->getHeight());
}

StandaloneWindow::~StandaloneWindow()
{
    // The clock is a member of this window, so it is taken off the device manager before the
    // window's members are destroyed.
    getDeviceManager().removeAudioCallback (&clock);
}

juce::BorderSize<int> StandaloneWindow::getContentComponentBorder()
{
    auto border = juce::StandaloneFilterWindow::getContentComponentBorder();
    // The bar's height goes on top of the framework's border, so a 24-pixel top border becomes 56
    // and the content starts below the bar.
    border.setTop (border.getTop() + TransportBar::height);
    return border;
}

void StandaloneWindow::resized()
{
    juce::StandaloneFilterWindow::resized();
    const auto border = getContentComponentBorder();
    // The bar fills the strip just above the content: its top is the border's top less the bar's
    // height, and it spans the width between the side borders.
    bar.setBounds (border.getLeft(), border.getTop() - TransportBar::height, getWidth() - border.getLeftAndRight(), TransportBar::height);
}

void StandaloneWindow::buttonClicked (juce::Button*)
{
    // These numbers are passed straight to handleMenuResult, so they follow its numbering; they
    // start at 1 because 0 is a dismissed menu.
    enum Item
    {
        audioSettings = 1,
        saveState,
        loadState,
        resetState
    };
    juce::PopupMenu menu;
    menu.addItem (audioSettings, TRANS ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (saveState, TRANS ("Save current state..."));
    menu.addItem (loadState, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetState, TRANS ("Reset to default state"));

    // The SafePointer becomes null if the window is deleted while the menu is open, and the
    // callback then does nothing.
    menu.showMenuAsync (juce::PopupMenu::Options(), [window = juce::Component::SafePointer<StandaloneWindow> (this)] (int result)
    {
        if (window == nullptr || result == 0)
            return;
        window->handleMenuResult (result);
        // A reset replaces the processor, so the new one is given the transport here.
        if (result == resetState)
            window->giveTransportToProcessor();
    });
}

void StandaloneWindow::giveTransportToProcessor()
{
    // With no processor there is nothing to give the transport to.
    if (auto* processor = getAudioProcessor())
    {
        // The framework's player lends a processor without a play head one of its own for each block
        // and takes it back at the block's end, under this lock: set between two blocks, ours stays.
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->setPlayHead (&transport);
    }
}
} // namespace Torvelle
