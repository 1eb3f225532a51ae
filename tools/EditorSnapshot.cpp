#include "EditorSnapshot.h"

#include "core/SettingsFile.h"
#include "core/TorvelleAudioProcessor.h"
#include "editor/TorvelleAudioProcessorEditor.h"

#include <utility>

namespace Torvelle::render
{
namespace
{
// A copy of the settings file that the editor may write its size into without saving it, so that
// a snapshot at some size does not become the size the user's next editor opens at.
std::unique_ptr<juce::PropertiesFile> unsavedCopyOf (const juce::PropertiesFile* settings)
{
    if (settings == nullptr)
        return {};
    auto options = settingsFile::options();
    options.doNotSave = true;
    return std::make_unique<juce::PropertiesFile> (settings->getFile(), options);
}

// The largest size within the one asked for that the editor's constrainer allows, as a host
// checks a new window size with the editor before it resizes it.
juce::Rectangle<int> fittedBounds (juce::AudioProcessorEditor& editor, juce::Point<int> size)
{
    juce::Rectangle<int> bounds (size.x, size.y);
    if (auto* constrainer = editor.getConstrainer())
    {
        // Stretching only the edge that is too long makes the constrainer shorten that one.
        const bool tooWide = (double) size.x / (double) size.y > constrainer->getFixedAspectRatio();
        constrainer->checkBounds (bounds, editor.getBounds(), {}, false, false, tooWide, ! tooWide);
    }
    return bounds;
}

juce::Image drawEditor (TorvelleAudioProcessor& processor, juce::Point<int> size)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* torvelleEditor = dynamic_cast<TorvelleAudioProcessorEditor*> (editor.get());
    if (torvelleEditor == nullptr)
        return {};

    if (size != juce::Point<int>())
        torvelleEditor->setBounds (fittedBounds (*torvelleEditor, size));

    torvelleEditor->getMainComponent().timerCallback();
    return torvelleEditor->createComponentSnapshot (torvelleEditor->getLocalBounds(), true, 1.0f);
}
} // namespace

Outcome writeEditorSnapshot (TorvelleAudioProcessor& processor, const juce::File& destination, juce::Point<int> size)
{
    if (! destination.getParentDirectory().isDirectory())
        return { fileError, "cannot write " + destination.getFullPathName() + ": its folder does not exist" };

    auto storedSettings = processor.replaceSettings (unsavedCopyOf (processor.getSettings()));
    const auto picture = drawEditor (processor, size);
    processor.replaceSettings (std::move (storedSettings));

    if (! picture.isValid())
        return { fileError, "the editor could not be drawn" };

    juce::TemporaryFile temporary (destination);
    {
        auto stream = temporary.getFile().createOutputStream();
        juce::PNGImageFormat png;
        if (stream == nullptr || ! png.writeImageToStream (picture, *stream))
            return { fileError, "cannot write " + destination.getFullPathName() };
        stream->flush();
        if (stream->getStatus().failed())
            return { fileError, "cannot write " + destination.getFullPathName() };
    }
    if (! temporary.overwriteTargetFileWithTemporary())
        return { fileError, "cannot write " + destination.getFullPathName() };
    return {};
}
} // namespace Torvelle::render
