#include "StandaloneApplication.h"

#include "TransportSettings.h"

namespace Torvelle
{
StandaloneApplication::StandaloneApplication()
{
    // The framework's own Standalone keeps its settings here, so earlier runs' settings still count.
    juce::PropertiesFile::Options options;
    options.applicationName = getApplicationName();
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
   #if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config";
   #endif
    properties.setStorageParameters (options);
}

void StandaloneApplication::initialise (const juce::String&)
{
    auto* settings = properties.getUserSettings();
    transportSettings::restore (transport, *settings);
    const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    window = std::make_unique<StandaloneWindow> (getApplicationName(), background, settings, transport);
    window->setVisible (true);
}

void StandaloneApplication::shutdown()
{
    window = nullptr;
    properties.saveIfNeeded();
}

void StandaloneApplication::systemRequestedQuit()
{
    if (window != nullptr)
        window->pluginHolder->savePluginState();

    // An open dialog closes first; the question comes again once it has.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
        {
            if (auto* application = juce::JUCEApplicationBase::getInstance())
                application->systemRequestedQuit();
        });
    }
    else
    {
        quit();
    }
}
} // namespace Torvelle

// The framework's standalone client asks for the application by this name.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new Torvelle::StandaloneApplication();
}
