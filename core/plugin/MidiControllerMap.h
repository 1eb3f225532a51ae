#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Torvelle
{
// Assignments of MIDI controller numbers to parameters, learned from the last controller received.
//
// The message thread edits the assignments; the audio thread reads them through an immutable copy
// that each edit replaces with one atomic swap, so it never sees a half-changed map, never waits and
// never frees memory. Copies are freed on the message thread once the audio thread has let go of them.
class MidiControllerMap
{
public:
    static constexpr int allNotesOff = 123;

    MidiControllerMap();
    ~MidiControllerMap();

    // Audio thread: remembers the last controller received and moves every parameter assigned to a
    // controller of this block, once, to that controller's last value.
    void processMidi (juce::MidiBuffer& midi, juce::AudioProcessorValueTreeState& parameters);

    // Message thread. Learning does nothing until a controller has been received; returns whether
    // the map changed.
    bool assignLastController (const juce::String& parameterId);
    void removeAssignment (const juce::String& parameterId);
    bool loadFromXml (const juce::XmlElement& xml);
    // A MIDI map file: false, and the map unchanged, when it does not parse or holds no map.
    bool loadFromFile (const juce::File& file);
    std::unique_ptr<juce::XmlElement> createXml() const;

    int getLastControllerNumber() const noexcept { return lastControllerNumber.load(); }

    // Message thread: the controller that moves this parameter, or -1 when none does.
    int getAssignedController (const juce::String& parameterId) const;

    // "Torvelle_MIDI_MAP": the tag of the map's XML element.
    static juce::Identifier getType();

private:
    struct Assignment
    {
        juce::String parameterId;
        int controller;
    };
    using Assignments = std::vector<Assignment>;

    void publish();
    void freeRetiredCopies();
    const Assignments* acquire() noexcept;

    juce::ValueTree tree;
    std::atomic<int> lastControllerNumber { -1 };

    std::unique_ptr<const Assignments> published;
    std::atomic<const Assignments*> current { nullptr };
    std::atomic<const Assignments*> inUse { nullptr };
    std::vector<std::unique_ptr<const Assignments>> retired;

    JUCE_DECLARE_NON_COPYABLE (MidiControllerMap)
};
} // namespace Torvelle
