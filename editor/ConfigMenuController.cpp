/*
 * Builds the gear button's popup menu and carries out the item chosen. A click on the registered
 * button shows the menu asynchronously. Its callback, guarded by a weak reference, goes to
 * menuItemChosen, which dispatches by item id. The reset and default-state items act on the
 * processor at once. The MIDI map items open a file chooser kept in a member, whose callback
 * reaches loadMidiMapFrom or saveMidiMapTo through a member-function pointer, and the folder items
 * reveal a location in the system's file browser.
 */
#include "ConfigMenuController.h"

#include "core/engine/PluginIdentity.h"
#include "core/engine/PresetStore.h"
#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"

namespace Torvelle
{
namespace
{
// The MIDI map choosers offer only files with this extension, as the pattern "*.mpcc".
constexpr const char* midiMapExtension = "mpcc";
constexpr int loadChooserFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
// The chooser asks before it lets a map replace an existing file.
constexpr int saveChooserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                               | juce::FileBrowserComponent::warnAboutOverwriting;
} // namespace

// Neither the processor nor the button is owned; the destructor still talks to the button, so the
// button must outlive the controller.
ConfigMenuController::ConfigMenuController (TorvelleAudioProcessor& processorToUse, juce::Button& button)
    : processor (&processorToUse), configButton (&button)
{
    configButton->addListener (this);
}

ConfigMenuController::~ConfigMenuController()
{
    configButton->removeListener (this);
}

void ConfigMenuController::buttonClicked (juce::Button* button)
{
    if (button != configButton)
        return;

    // The call returns before the user chooses; the weak reference lets a choice made after the
    // controller is gone be dropped.
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (configButton),
                                [controller = juce::WeakReference<ConfigMenuController> (this)] (int itemId)
                                {
                                    if (controller != nullptr)
                                        controller->menuItemChosen (itemId);
                                });
}

juce::PopupMenu ConfigMenuController::createMenu() const
{
    juce::PopupMenu midi;
    midi.addItem (loadMidiMapItem, "LOAD MIDI MAP");
    midi.addItem (saveMidiMapItem, "SAVE MIDI MAP");

    juce::PopupMenu menu;
    menu.addItem (resetItem, "RESET SETTINGS TO DEFAULT");
    menu.addItem (saveAsDefaultItem, "SAVE CURRENT STATE AS DEFAULT");
    menu.addSubMenu ("MIDI", midi);
    menu.addItem (openPresetsFolderItem, "OPEN PRESETS FOLDER");
    menu.addItem (preferencesFileItem, "GO TO PREFERENCES FILE");
    // The version item is disabled, so it only informs and menuItemChosen never receives it.
    menu.addItem (versionItem, juce::String (identity::productName) + " " + "v " + identity::versionString, false);
    return menu;
}

void ConfigMenuController::menuItemChosen (int itemId)
{
    // Id 0 comes back when the menu is dismissed; it and the disabled version item fall to the
    // default and do nothing.
    switch (itemId)
    {
        case resetItem:             resetToDefaults(); break;
        case saveAsDefaultItem:     saveStateAsDefault(); break;
        case loadMidiMapItem:       chooseMidiMapToLoad(); break;
        case saveMidiMapItem:       chooseMidiMapToSave(); break;
        case openPresetsFolderItem: presetsFolder().revealToUser(); break;
        case preferencesFileItem:   preferencesFile().revealToUser(); break;
        default: break;
    }
}

void ConfigMenuController::resetToDefaults()
{
    // The scoped action stays alive through every parameter write and the step clear below.
    const EditHistory::ScopedAction action (processor->getEditHistory());
    // Audio processing is held off while parameters and steps change, and resumes before
    // notifyStateChangedOutsideParameters tells listeners.
    processor->suspendProcessing (true);
    for (auto* parameter : processor->getParameters())
    {
        // Each parameter gets its own begin, set and end, so the host sees one change per
        // parameter.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
    }
    // Zeroes all steps and tells the chain controller to show them on its next tick.
    processor->clearSequences();
    processor->suspendProcessing (false);
    processor->notifyStateChangedOutsideParameters();
}

void ConfigMenuController::saveStateAsDefault()
{
    // Copying the state needs no pause in the audio; a save during playback must not be heard.
    processor->saveStateAsDefault();
}

void ConfigMenuController::loadMidiMapFrom (const juce::File& file)
{
    if (processor->getMidiMap().loadFromFile (file))
        processor->notifyStateChangedOutsideParameters();
}

void ConfigMenuController::saveMidiMapTo (const juce::File& file)
{
    // A cancelled chooser yields a default-constructed File, and nothing is written.
    if (file == juce::File())
        return;
    // Written to a temporary sibling first, so a failed write leaves an earlier map file whole.
    if (const auto xml = processor->getMidiMap().createXml())
        xml->writeTo (file);
}

juce::File ConfigMenuController::presetsFolder() const
{
    return presetStore::presetsFolder();
}

juce::File ConfigMenuController::preferencesFile() const
{
    // Without a settings object, the file's expected location is still revealed.
    return processor->getSettings() != nullptr ? processor->getSettings()->getFile() : settingsFile::location();
}

void ConfigMenuController::chooseMidiMapToLoad()
{
    launchChooser ("Load MIDI Map", loadChooserFlags, &ConfigMenuController::loadMidiMapFrom);
}

void ConfigMenuController::chooseMidiMapToSave()
{
    // When the map produces no XML there is nothing to save, so no chooser opens.
    if (processor->getMidiMap().createXml() == nullptr)
        return;
    launchChooser ("Save MIDI Map", saveChooserFlags, &ConfigMenuController::saveMidiMapTo);
}

void ConfigMenuController::launchChooser (const juce::String& title, int flags, void (ConfigMenuController::*onChosen) (const juce::File&))
{
    // A documents folder that does not exist would be offered as the name of the file to save.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const auto startFolder = documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The chooser is kept as a member because an asynchronous chooser must live until its callback
    // runs; a new launch replaces the previous one.
    chooser = std::make_unique<juce::FileChooser> (title, startFolder, juce::String ("*.") + midiMapExtension);
    chooser->launchAsync (flags,
                          [controller = juce::WeakReference<ConfigMenuController> (this), onChosen] (const juce::FileChooser& chosen)
                          {
                              // The result goes to loadMidiMapFrom or saveMidiMapTo through the
                              // stored member pointer, and only while the controller still exists.
                              if (controller != nullptr)
                                  (controller.get()->*onChosen) (chosen.getResult());
                          });
}
} // namespace Torvelle
