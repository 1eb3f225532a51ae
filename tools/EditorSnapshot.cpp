#include "EditorSnapshot.h"

#include "core/engine/SettingsFile.h"
#include "core/plugin/TorvelleAudioProcessor.h"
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

// Presses the left button where a user would press and holds it: the picture shows what a held
// button shows. It is never let go, so that nothing a click would set off (a preset load, a menu)
// happens after the picture.
void holdLeftButtonAt (juce::Component& interface, juce::Point<int> position)
{
    auto* target = interface.getComponentAt (position);
    if (target == nullptr)
        return;

    const auto at = target->getLocalPoint (&interface, position).toFloat();
    const auto now = juce::Time::getCurrentTime();
    target->mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f,
                         0.0f, 0.0f, 0.0f, target, target, now, at, now, 1, false });
}

Outcome drawEditor (TorvelleAudioProcessor& processor, juce::Point<int> size, std::optional<juce::Point<int>> press, juce::Image& picture)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* torvelleEditor = dynamic_cast<TorvelleAudioProcessorEditor*> (editor.get());
    if (torvelleEditor == nullptr)
        return { fileError, "the editor could not be drawn" };

    if (size != juce::Point<int>())
        torvelleEditor->setBounds (fittedBounds (*torvelleEditor, size));

    auto& interface = torvelleEditor->getMainComponent();
    interface.timerCallback();
    if (! press.has_value())
    {
        picture = torvelleEditor->createComponentSnapshot (torvelleEditor->getLocalBounds(), true, 1.0f);
        return {};
    }

    // The interface keeps its design size whatever the window's.
    if (! interface.getLocalBounds().contains (*press))
        return { usageError, "--press " + juce::String (press->x) + "," + juce::String (press->y) + " lies outside the editor's "
                                 + juce::String (interface.getWidth()) + " x " + juce::String (interface.getHeight()) + " design area" };

    holdLeftButtonAt (interface, *press);
    // What the press changed (a pad moves its X and Y) reaches the views as at the next tick.
    interface.timerCallback();
    picture = torvelleEditor->createComponentSnapshot (torvelleEditor->getLocalBounds(), true, 1.0f);
    return {};
}
} // namespace

Outcome writeEditorSnapshot (TorvelleAudioProcessor& processor, const juce::File& destination, juce::Point<int> size,
                             std::optional<juce::Point<int>> press)
{
    if (! destination.getParentDirectory().isDirectory())
        return { fileError, "cannot write " + destination.getFullPathName() + ": its folder does not exist" };

    auto storedSettings = processor.replaceSettings (unsavedCopyOf (processor.getSettings()));
    juce::Image picture;
    const auto drawn = drawEditor (processor, size, press, picture);
    processor.replaceSettings (std::move (storedSettings));

    if (drawn.code != success)
        return drawn;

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
