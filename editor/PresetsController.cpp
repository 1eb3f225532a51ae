/*
 * Drives the header's preset buttons: previous and next step through the library's preset names,
 * the name button opens a menu of them, and save asks for a name and writes the preset. Each
 * action that reads the list rescans the library first, so it works on the folder as it is at that
 * moment. Saving is a chain of asynchronous questions through PresetSaveQuestions: the name, again
 * with a problem text if cleaning it leaves nothing, then a replace confirmation when the file
 * already exists. Every callback holds a WeakReference and does nothing once the controller is
 * gone.
 */
#include "PresetsController.h"

#include "core/engine/PresetStore.h"
#include "core/plugin/TorvelleAudioProcessor.h"
#include "ui/HeaderView.h"

namespace Torvelle
{
const juce::String PresetsController::unusableNameProblem {
    "That name cannot be used: nothing is left of it once the characters that file names cannot hold "
    "(/ \\ : * ? \" < > |), leading dots and trailing dots or blanks are taken out."
};

// The default dialogs, built on the header; the other constructor accepts any PresetSaveQuestions.
PresetsController::PresetsController (TorvelleAudioProcessor& processorToUse, HeaderView& headerToUse)
    : PresetsController (processorToUse, headerToUse, std::make_unique<PresetSaveDialogs> (headerToUse))
{
}

PresetsController::PresetsController (TorvelleAudioProcessor& processorToUse, HeaderView& headerToUse,
                                      std::unique_ptr<PresetSaveQuestions> questions)
    : processor (&processorToUse), header (&headerToUse), saveQuestions (std::move (questions))
{
    // Removed in the destructor, so the header has to outlive this controller.
    header->prevButton->addListener (this);
    header->nextButton->addListener (this);
    header->presetNameButton.addListener (this);
    header->saveButton->addListener (this);
}

PresetsController::~PresetsController()
{
    header->saveButton->removeListener (this);
    header->presetNameButton.removeListener (this);
    header->nextButton->removeListener (this);
    header->prevButton->removeListener (this);
}

void PresetsController::buttonClicked (juce::Button* button)
{
    if (button == &header->presetNameButton)
        showPresetsMenu();
    else if (button == header->prevButton.get())
        loadPrevious();
    else if (button == header->nextButton.get())
        loadNext();
    else if (button == header->saveButton.get())
        askForPresetName();
}

int PresetsController::currentPresetIndex() const
{
    // Matches the name case-sensitively; a current name missing from the list gives -1.
    return presetNames.indexOf (processor->getPresetName(), false);
}

juce::File PresetsController::presetFileFor (const juce::String& name) const
{
    return presetStore::presetFile (presetStore::presetsFolder(), name);
}

void PresetsController::rescan()
{
    presetNames = processor->getPresetLibrary().scanPresetNames();
}

void PresetsController::loadPresetNamed (const juce::String& name)
{
    // An empty name (an empty folder) names no loadable file, so nothing happens.
    if (name.isNotEmpty())
        processor->loadPresetFile (presetFileFor (name));
}

void PresetsController::loadPrevious()
{
    rescan();
    // Worked: with 5 names, index 0 wraps to 4, and a current name not found gives -2, which also
    // wraps to 4; with no names the index is -1, and the read below yields an empty string.
    int index = currentPresetIndex() - 1;
    if (index < 0)
        index = presetNames.size() - 1;
    loadPresetNamed (presetNames[index]);
}

void PresetsController::loadNext()
{
    rescan();
    // Worked: the last of 5 names, or a name not found (-1 + 1), both lead to index 0.
    int index = currentPresetIndex() + 1;
    if (index >= presetNames.size())
        index = 0;
    loadPresetNamed (presetNames[index]);
}

juce::PopupMenu PresetsController::createPresetsMenu()
{
    rescan();
    const int current = currentPresetIndex();

    juce::PopupMenu menu;
    // Item IDs start at 1 because a result of 0 means the menu was dismissed; the current preset
    // is coloured with the accent.
    for (int i = 0; i < presetNames.size(); ++i)
    {
        if (i == current)
            menu.addColouredItem (i + 1, presetNames[i], palette->getColour (ColourPalette::accent));
        else
            menu.addItem (i + 1, presetNames[i]);
    }
    return menu;
}

void PresetsController::presetMenuItemChosen (int result, const juce::StringArray& namesInMenu)
{
    // Zero or less means dismissed; otherwise result - 1 indexes the list captured when the menu
    // opened.
    if (result > 0)
        loadPresetNamed (namesInMenu[result - 1]);
}

void PresetsController::showPresetsMenu()
{
    auto& target = header->presetName;
    auto menu = createPresetsMenu();
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&target)
                            .withItemThatMustBeVisible (1)
                            .withMinimumWidth (target.getWidth())
                            .withMaximumNumColumns (1)
                            .withStandardItemHeight (22),
                        // The menu's own list, so that a rescan while it is open cannot shift the items.
                        [controller = juce::WeakReference<PresetsController> (this), names = presetNames] (int result)
                        {
                            if (controller != nullptr)
                                controller->presetMenuItemChosen (result, names);
                        });
}

void PresetsController::askForPresetName()
{
    // The current preset's name is offered as the starting text, with no problem shown.
    saveQuestions->askForName (processor->getPresetName(), {},
                               [controller = juce::WeakReference<PresetsController> (this)] (const juce::String& name)
                               {
                                   if (controller != nullptr)
                                       controller->presetNameChosen (name);
                               });
}

void PresetsController::presetNameChosen (const juce::String& typedName)
{
    // Characters that file names cannot hold, leading dots and trailing dots or blanks are
    // removed, as unusableNameProblem describes.
    const auto legalName = presetStore::legalPresetName (typedName);
    juce::WeakReference<PresetsController> controller (this);

    // The question is asked again with the name as typed, so the user can correct it.
    if (legalName.isEmpty())
    {
        saveQuestions->askForName (typedName, unusableNameProblem,
                                   [controller] (const juce::String& name)
                                   {
                                       if (controller != nullptr)
                                           controller->presetNameChosen (name);
                                   });
        return;
    }

    // The save then waits for the confirmation callback; without confirmation nothing is written.
    if (presetFileFor (legalName).exists())
    {
        saveQuestions->confirmReplace (legalName,
                                       [controller, legalName]
                                       {
                                           if (controller != nullptr)
                                               controller->savePresetNamed (legalName);
                                       });
        return;
    }

    savePresetNamed (legalName);
}

void PresetsController::savePresetNamed (const juce::String& legalName)
{
    // The folder may have been removed while the editor was open.
    presetStore::createFolders();
    const auto saved = processor->savePreset (legalName);
    // The failure is reported with the file path, and the list and name are still refreshed below.
    if (saved.failed())
        saveQuestions->reportSaveFailure (presetFileFor (legalName), saved.getErrorMessage());
    rescan();
    // The header shows the saved name at once rather than at the next timer refresh.
    header->presetName.setText (processor->getPresetName(), juce::sendNotification);
}
} // namespace Torvelle
