#pragma once

#include "StandaloneWindow.h"

#include <memory>

namespace Torvelle
{
// The Standalone application as the framework's own would run it (its settings file, one window,
// the plug-in's state saved on quitting), with our window and the transport, which starts as the
// settings left it and outlives the window and its processor.
class StandaloneApplication final : public juce::JUCEApplication
{
public:
    StandaloneApplication();

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationProperties properties;
    StandaloneTransport transport;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace Torvelle
