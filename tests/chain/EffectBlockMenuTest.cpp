#include "ChainTestSupport.h"

using namespace TorvelleTest;

namespace
{
// Stands in for the asynchronous menu: remembers what was shown and lets the test choose.
struct MenuCatcher
{
    void attachTo (EffectBlockComponent& block)
    {
        block.setMenuPresenter ([this] (juce::PopupMenu menu, std::function<void (int)> callback)
        {
            ++shown;
            items.clear();
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                items.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isEnabled, it.getItem().isTicked });
            choose = std::move (callback);
        });
    }

    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked;
    };

    int shown = 0;
    std::vector<Item> items;
    std::function<void (int)> choose;
};

juce::MidiBuffer controlChange (int number, int value)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, number, value), 0);
    return midi;
}

void process (TorvelleAudioProcessor& processor, juce::MidiBuffer midi)
{
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    processor.processBlock (audio, midi);
}

struct MenuItemCase
{
    int id;
    const char* text;
    const char* broadcaster;
};

const MenuItemCase menuItems[] = {
    { 1, "MAP LAST MOVED CC TO X", "mapX" },
    { 2, "MAP LAST MOVED CC TO Y", "mapY" },
    { 3, "CLEAR X CC MAPPING", "clearX" },
    { 4, "CLEAR Y CC MAPPING", "clearY" },
};
} // namespace

class BlockMenu : public ChainFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P (BlockMenu, RightClickShowsTheFourItemsAndEachSendsOnlyItsOwnMessage)
{
    const auto mode = GetParam();
    auto& target = block (4);
    loadViewMode (4, mode);
    // A controller has been received, so there is one to learn.
    processor.prepareToPlay (44100.0, 64);
    process (processor, controlChange (1, 1));

    for (const auto& item : menuItems)
    {
        MenuCatcher menu;
        menu.attachTo (target);
        MessageCounter messages;
        for (auto [broadcaster, name] : { std::pair { &target.mapX, "mapX" }, { &target.mapY, "mapY" }, { &target.clearX, "clearX" },
                                          { &target.clearY, "clearY" }, { &target.padPressed, "padPressed" },
                                          { &target.xStepsEdited, "xStepsEdited" }, { &target.yStepsEdited, "yStepsEdited" } })
            messages.listenTo (*broadcaster, name);

        Gesture gesture { target, rightButton };
        gesture.press ({ 60.0f, 40.0f });
        gesture.drag ({ 70.0f, 50.0f });
        gesture.release ({ 70.0f, 50.0f });

        ASSERT_EQ (menu.shown, 1);
        ASSERT_EQ (menu.items.size(), std::size (menuItems));
        for (size_t i = 0; i < std::size (menuItems); ++i)
        {
            EXPECT_EQ (menu.items[i].id, menuItems[i].id);
            EXPECT_EQ (menu.items[i].text, menuItems[i].text);
            EXPECT_TRUE (menu.items[i].enabled);
            EXPECT_FALSE (menu.items[i].ticked);
        }

        EXPECT_TRUE (messages.received.isEmpty()) << "nothing before a choice";
        menu.choose (item.id);
        EXPECT_EQ (messages.received, juce::StringArray { item.broadcaster }) << item.text;
    }

    EXPECT_EQ (value (Torvelle::xControl, 4), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (EveryViewMode, BlockMenu, ::testing::Values (0, 1, 2));

TEST_F (ChainFixture, DismissingTheMenuSendsNothing)
{
    MenuCatcher menu;
    menu.attachTo (block (0));
    MessageCounter messages;
    for (auto* broadcaster : { &block (0).mapX, &block (0).mapY, &block (0).clearX, &block (0).clearY })
        messages.listenTo (*broadcaster, "menu");

    Gesture { block (0), rightButton }.click ({ 10.0f, 10.0f });
    menu.choose (0);

    EXPECT_TRUE (messages.received.isEmpty());
}

TEST_F (ChainFixture, AControllerAssignedThroughTheMenuMovesThatParameter)
{
    MenuCatcher menu;
    menu.attachTo (block (2));
    processor.prepareToPlay (44100.0, 64);

    process (processor, controlChange (74, 5));
    Gesture { block (2), rightButton }.click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::mapYItem);

    process (processor, controlChange (74, 127));
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 2), 1.0f);
    EXPECT_EQ (value (Torvelle::xControl, 2), 0.0f);
    for (int slot : { 0, 1, 3, 4, 5 })
        EXPECT_EQ (value (Torvelle::yControl, slot), 0.0f) << slot;

    Gesture { block (2), rightButton }.click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::clearYItem);
    process (processor, controlChange (74, 0));
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 2), 1.0f) << "the cleared mapping no longer moves it";

    process (processor, controlChange (20, 64));
    Gesture { block (2), rightButton }.click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::mapXItem);
    process (processor, controlChange (20, 127));
    EXPECT_FLOAT_EQ (value (Torvelle::xControl, 2), 1.0f);
}
