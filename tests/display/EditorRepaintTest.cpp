#include "core/TorvelleAudioProcessor.h"
#include "editor/MainComponent.h"
#include "support/MessageLoop.h"
#include "support/PresetFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Counts the paints of the components it is attached to, drawing them unchanged.
struct PaintCounter final : juce::ImageEffectFilter
{
    void applyEffect (juce::Image& image, juce::Graphics& g, float, float alpha) override
    {
        ++paints;
        g.setOpacity (alpha);
        g.drawImageAt (image, 0, 0);
    }

    int paints = 0;
};

// Lets the message thread run for a while: the editor's timer ticks and the window repaints.
void runFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        TorvelleTest::dispatchPendingMessages();
        juce::Thread::sleep (5);
    }
}
} // namespace

// An open editor whose processor does nothing must draw nothing: several plug-in windows are
// often open in a session, and each should cost nothing while nothing moves.
TEST (EditorOnScreen, RepaintsOnlyWhatChanged)
{
    TorvelleTest::PresetFolder presets;
    TorvelleAudioProcessor processor;
    MainComponent main (processor);
    main.setBounds (0, 0, 980, 600);
    main.addToDesktop (0);
    main.setVisible (true);

    std::map<juce::Component*, PaintCounter> counters;
    std::vector<juce::Component*> watched { &main.getHeader(), &main.getFooter().getScope(), &main.getPicker() };
    for (int slot = 0; slot < 6; ++slot)
    {
        watched.push_back (&main.getChainView().getBlock (slot));
        watched.push_back (&main.getChainView().getMeta (slot));
    }
    for (auto* component : watched)
        component->setComponentEffect (&counters[component]);

    runFor (500); // the first picture
    for (auto& [component, counter] : counters)
        counter.paints = 0;

    runFor (1000);
    for (auto* component : watched)
        EXPECT_EQ (counters[component].paints, 0) << component->getName() << " " << typeid (*component).name();

    // A pad moved by the host: that block alone draws again.
    auto* x = processor.parameters.getParameter (processor.slotParameterIds[Torvelle::xControl][2]);
    x->setValueNotifyingHost (0.8f);
    runFor (300);
    EXPECT_GT (counters[&main.getChainView().getBlock (2)].paints, 0);
    for (int slot : { 0, 1, 3, 4, 5 })
        EXPECT_EQ (counters[&main.getChainView().getBlock (slot)].paints, 0) << slot;

    for (auto* component : watched)
        component->setComponentEffect (nullptr);
    main.removeFromDesktop();
}
