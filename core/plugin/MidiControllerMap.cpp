#include "MidiControllerMap.h"

#include "core/engine/BoundedXml.h"
#include "core/engine/NumberText.h"
#include "core/engine/PluginIdentity.h"

#include <algorithm>
#include <array>

namespace Torvelle
{
namespace
{
const juce::Identifier controllerProperty ("cc");

// The single-precision constant nearest to 1/127, so that 127 gives exactly 1.
constexpr float controllerScale = 0.007874016f;

// The controller an assignment names; a number too long for an int reads as no controller at all.
int controllerOf (const juce::ValueTree& assignment)
{
    const auto& controller = assignment.getProperty (controllerProperty);
    return hasOverlongDigits (controller.toString(), 9) ? -1 : (int) controller;
}
} // namespace

juce::Identifier MidiControllerMap::getType()
{
    return juce::String (identity::productName) + "_MIDI_MAP";
}

MidiControllerMap::MidiControllerMap()
    : tree (getType())
{
    publish();
}

MidiControllerMap::~MidiControllerMap() = default;

const MidiControllerMap::Assignments* MidiControllerMap::acquire() noexcept
{
    // Announce the copy about to be read, then make sure it is still the current one: a copy that
    // was current after the announcement is never freed until the announcement is withdrawn.
    auto* assignments = current.load();
    for (;;)
    {
        inUse.store (assignments);
        auto* latest = current.load();
        if (latest == assignments)
            return assignments;
        assignments = latest;
    }
}

void MidiControllerMap::processMidi (juce::MidiBuffer& midi, juce::AudioProcessorValueTreeState& parameters)
{
    // Most blocks bring no MIDI at all.
    if (midi.isEmpty())
        return;

    std::array<int, 128> latest;
    latest.fill (-1);
    bool anyController = false;

    for (const auto event : midi)
    {
        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
            continue;

        const int controller = event.data[1];
        if (controller >= 128 || controller == allNotesOff)
            continue;

        lastControllerNumber.store (controller);
        latest[(size_t) controller] = event.data[2];
        anyController = true;
    }

    if (! anyController)
        return;

    const auto& assignments = *acquire();
    if (! assignments.empty())
    {
        for (int controller = 0; controller < 128; ++controller)
        {
            if (latest[(size_t) controller] < 0)
                continue;

            for (const auto& assignment : assignments)
            {
                if (assignment.controller != controller)
                    continue;

                if (auto* parameter = parameters.getParameter (assignment.parameterId))
                {
                    parameter->beginChangeGesture();
                    parameter->setValueNotifyingHost ((float) latest[(size_t) controller] * controllerScale);
                    parameter->endChangeGesture();
                }
            }
        }
    }
    inUse.store (nullptr);
}

bool MidiControllerMap::assignLastController (const juce::String& parameterId)
{
    // A tag that XML cannot hold would make every saved state unreadable; before any controller has
    // arrived there is nothing to learn, and a mapping already made must not be lost to nothing.
    const int controller = lastControllerNumber.load();
    if (! juce::XmlElement::isValidXmlName (parameterId) || controller < 0)
        return false;

    auto child = tree.getChildWithName (parameterId);
    if (! child.isValid())
    {
        child = juce::ValueTree (parameterId);
        tree.appendChild (child, nullptr);
    }
    child.setProperty (controllerProperty, controller, nullptr);
    publish();
    return true;
}

void MidiControllerMap::removeAssignment (const juce::String& parameterId)
{
    if (! juce::XmlElement::isValidXmlName (parameterId))
        return;

    const auto child = tree.getChildWithName (parameterId);
    if (! child.isValid())
        return;

    tree.removeChild (child, nullptr);
    publish();
}

int MidiControllerMap::getAssignedController (const juce::String& parameterId) const
{
    if (! juce::XmlElement::isValidXmlName (parameterId))
        return -1;

    // As the audio thread reads the map: numbers outside the controllers never fire.
    const auto child = tree.getChildWithName (parameterId);
    const auto controller = child.isValid() ? controllerOf (child) : -1;
    return juce::isPositiveAndBelow (controller, 128) && controller != allNotesOff ? controller : -1;
}

bool MidiControllerMap::loadFromXml (const juce::XmlElement& xml)
{
    // Tags are compared exactly, as the map's type is.
    if (xml.getTagName() != getType().toString())
        return false;

    tree = juce::ValueTree::fromXml (xml);
    publish();
    return true;
}

bool MidiControllerMap::loadFromFile (const juce::File& file)
{
    const auto xml = boundedXml::parse (file);
    return xml != nullptr && loadFromXml (*xml);
}

std::unique_ptr<juce::XmlElement> MidiControllerMap::createXml() const
{
    return tree.createXml();
}

void MidiControllerMap::publish()
{
    auto next = std::make_unique<Assignments>();
    for (const auto& child : tree)
        next->push_back ({ child.getType().toString(), controllerOf (child) });

    current.store (next.get());
    if (published != nullptr)
        retired.push_back (std::move (published));
    published = std::move (next);
    freeRetiredCopies();
}

void MidiControllerMap::freeRetiredCopies()
{
    const auto* reading = inUse.load();
    retired.erase (std::remove_if (retired.begin(), retired.end(), [reading] (const auto& copy) { return copy.get() != reading; }),
                   retired.end());
}
} // namespace Torvelle
