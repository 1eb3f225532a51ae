#pragma once

#include "StandaloneTransport.h"
#include "TransportBar.h"
#include "TransportClock.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace Torvelle
{
// The framework's Standalone window (the plug-in's editor, the "Options" menu with the audio and
// MIDI settings, the muted-input notice, a size that follows the editor's) with the transport bar
// between its title bar and the editor. The plug-in gets the transport, which must outlive the
// window, as its host's play head, and the bar's edits are kept in the Standalone's settings.
class StandaloneWindow final : public juce::StandaloneFilterWindow
{
public:
    StandaloneWindow (const juce::String& title, juce::Colour backgroundColour, juce::PropertySet* settings,
                      StandaloneTransport& transportToUse);
    ~StandaloneWindow() override;

    // The bar belongs to the frame around the content, so the framework's sizing and its size
    // constraints for the editor both leave room for it.
    juce::BorderSize<int> getContentComponentBorder() override;
    void resized() override;

private:
    // The framework's "Options" menu; its reset makes a new processor, which gets the transport too.
    void buttonClicked (juce::Button*) override;
    void giveTransportToProcessor();

    StandaloneTransport& transport;
    TransportClock clock { transport };
    TransportBar bar { transport };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindow)
};
} // namespace Torvelle
