/*
 * Tests the right-click menu of an effect block: its layout, which items are enabled, the single
 * request each item sends, and how learned controller mappings then drive the slot's X and Y
 * parameters. MenuCatcher replaces the block's menu presenter, so no real menu opens. It records
 * the items in the order they were built and keeps the callback, and each test calls that callback
 * itself to play the user's choice. Controller messages reach the processor through processBlock
 * after prepareToPlay, so the MIDI map has a last moved controller to learn.
 */
#include "ChainTestSupport.h"
#include "support/HeadlessWindow.h"

using namespace Torvelle;

using namespace TorvelleTest;

namespace
{
// Stands in for the asynchronous menu: remembers what was shown and lets the test choose.
struct MenuCatcher
{
    // Installs a presenter that counts each opening and replaces the recorded items and the
    // callback with those of the newest menu. The callback is only stored, never called, so
    // nothing reaches the block until a test calls choose.
    void attachTo (EffectBlockComponent& block)
    {
        block.setMenuPresenter ([this] (juce::PopupMenu menu, std::function<void (int)> callback)
        {
            ++shown;
            items.clear();
            // Walks the menu's items in order, headers included, so items[i] lines up with
            // menuItems[i].
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                items.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isEnabled, it.getItem().isTicked,
                                   it.getItem().isSectionHeader });
            choose = std::move (callback);
        });
    }

    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, header;
    };

    // Collects only the section-header texts, which is where the menu names each axis's
    // controller.
    juce::StringArray headers() const
    {
        juce::StringArray texts;
        for (const auto& item : items)
            if (item.header)
                texts.add (item.text);
        return texts;
    }

    // Headers are skipped because they carry id 0 and would shadow a dismissal id. An id that no
    // item has fails the test and reports the item as disabled.
    bool isEnabled (int id) const
    {
        for (const auto& item : items)
            if (item.id == id && ! item.header)
                return item.enabled;
        ADD_FAILURE() << "no item " << id;
        return false;
    }

    int shown = 0;
    std::vector<Item> items;
    std::function<void (int)> choose;
};

// A single controller-change message on MIDI channel 1 at sample offset 0 of the block.
juce::MidiBuffer controlChange (int number, int value)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, number, value), 0);
    return midi;
}

// Runs one cleared stereo block of 64 samples so the processor reads the MIDI. Callers call
// prepareToPlay first.
void process (TorvelleAudioProcessor& processor, juce::MidiBuffer midi)
{
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    processor.processBlock (audio, midi);
}

struct MenuItemCase
{
    int id; // 0 for a section header
    const char* text;
    const char* request; // the callback the item calls, with its axis
};

// Each axis under a header naming its controller (none here), then its two items.
const MenuItemCase menuItems[] = {
    { 0, "X: NOT MAPPED", nullptr },
    { 1, "MAP LAST MOVED CC TO X", "map X" },
    { 3, "CLEAR X CC MAPPING", "clear X" },
    { 0, "Y: NOT MAPPED", nullptr },
    { 2, "MAP LAST MOVED CC TO Y", "map Y" },
    { 4, "CLEAR Y CC MAPPING", "clear Y" },
};
} // namespace

// The parameter is the block's view mode, so the menu is checked over each view the block can
// show.
class BlockMenu : public ChainFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P (BlockMenu, RightClickShowsEachAxisUnderItsControllerAndEachItemSendsOnlyItsOwnMessage)
{
    const auto mode = GetParam();
    auto& target = block (4);
    loadViewMode (4, mode);
    // A controller has been received, so there is one to learn.
    processor.prepareToPlay (44100.0, 64);
    // Controller 1 with value 1 becomes the last moved controller, so the map items have something
    // to learn.
    process (processor, controlChange (1, 1));

    for (const auto& item : menuItems)
    {
        if (item.request == nullptr)
            continue;

        // Nothing mapped yet: the items chosen before mapped the controller.
        ASSERT_TRUE (processor.getMidiMap().loadFromXml (*juce::parseXML ("<Torvelle_MIDI_MAP/>")));
        MenuCatcher menu;
        menu.attachTo (target);
        CallbackLog messages;
        messages.listenTo (target.onMapController, "map");
        messages.listenTo (target.onClearController, "clear");
        messages.listenTo (target.getPad().onPressed, "padPressed");
        messages.listenTo (target.getStepEditor().onStepsEdited, "stepsEdited");

        // A right press, a drag of 10 pixels on each axis and a release must still open exactly
        // one menu.
        auto gesture = blockGesture (target, rightButton);
        gesture.press ({ 60.0f, 40.0f });
        gesture.drag ({ 70.0f, 50.0f });
        gesture.release ({ 70.0f, 50.0f });

        ASSERT_EQ (menu.shown, 1);
        ASSERT_EQ (menu.items.size(), std::size (menuItems));
        // Rows whose request is null are headers with id 0. Every other row must match its id and
        // text, and no row may be ticked.
        for (size_t i = 0; i < std::size (menuItems); ++i)
        {
            const auto header = menuItems[i].request == nullptr;
            EXPECT_EQ (menu.items[i].header, header) << i;
            EXPECT_EQ (menu.items[i].id, menuItems[i].id);
            EXPECT_EQ (menu.items[i].text, menuItems[i].text);
            EXPECT_FALSE (menu.items[i].ticked);
        }
        EXPECT_TRUE (menu.isEnabled (EffectBlockComponent::mapXItem));
        EXPECT_TRUE (menu.isEnabled (EffectBlockComponent::mapYItem));
        EXPECT_FALSE (menu.isEnabled (EffectBlockComponent::clearXItem)) << "nothing to clear";
        EXPECT_FALSE (menu.isEnabled (EffectBlockComponent::clearYItem)) << "nothing to clear";

        // Opening the menu sends nothing. Choosing one id must send exactly one request, for
        // example mapYItem gives only "map Y", with no pad or step-editor callback.
        EXPECT_TRUE (messages.received.isEmpty()) << "nothing before a choice";
        menu.choose (item.id);
        EXPECT_EQ (messages.received, juce::StringArray { item.request }) << item.text;
    }

    // Mapping X to controller 1 does not move X to that controller's last value: X stays at 0.
    EXPECT_EQ (value (Torvelle::xControl, 4), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (EveryViewMode, BlockMenu, ::testing::Values (0, 1, 2));

// The block hears the presses on its views as the framework delivers them: a right click on the pad
// or on the step editor opens the block's menu, and plays neither view.
TEST_F (ChainFixture, ARightClickOnEitherViewOpensTheMenu)
{
    // The window delivers mouse events the way the framework does, so the click reaches whichever
    // view the mode shows.
    HeadlessWindow window { view };
    for (int mode : { 0, 1, 2 })
    {
        loadViewMode (2, mode);
        MenuCatcher menu;
        menu.attachTo (block (2));
        CallbackLog calls;
        calls.listenTo (block (2).getPad().onEditBegan, "pad");
        calls.listenTo (block (2).getStepEditor().onEditBegan, "steps");

        window.click (shownView (block (2)), juce::ModifierKeys::rightButtonModifier);

        EXPECT_EQ (menu.shown, 1) << mode;
        // Neither the pad nor the step editor may begin an edit on a right click.
        EXPECT_TRUE (calls.received.isEmpty()) << mode;
    }
}

TEST_F (ChainFixture, DismissingTheMenuSendsNothing)
{
    MenuCatcher menu;
    menu.attachTo (block (0));
    CallbackLog messages;
    messages.listenTo (block (0).onMapController, "map");
    messages.listenTo (block (0).onClearController, "clear");

    blockGesture (block (0), rightButton).click ({ 10.0f, 10.0f });
    // Id 0 is what a JUCE popup menu reports when it is dismissed, so neither map nor clear may be
    // sent.
    menu.choose (0);

    EXPECT_TRUE (messages.received.isEmpty());
}

TEST_F (ChainFixture, AControllerAssignedThroughTheMenuMovesThatParameter)
{
    MenuCatcher menu;
    menu.attachTo (block (2));
    processor.prepareToPlay (44100.0, 64);

    // Controller 74 is moved first so that mapYItem has a controller to learn. Value 127 then sets
    // block 2's Y to 127/127 = 1.0, leaves its X alone and leaves every other slot's Y alone.
    process (processor, controlChange (74, 5));
    blockGesture (block (2), rightButton).click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::mapYItem);

    process (processor, controlChange (74, 127));
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 2), 1.0f);
    EXPECT_EQ (value (Torvelle::xControl, 2), 0.0f);
    for (int slot : { 0, 1, 3, 4, 5 })
        EXPECT_EQ (value (Torvelle::yControl, slot), 0.0f) << slot;

    blockGesture (block (2), rightButton).click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::clearYItem);
    // After the clear, controller 74 at 0 would set Y to 0 if it were still mapped, so Y staying
    // at 1.0 shows the mapping is gone.
    process (processor, controlChange (74, 0));
    EXPECT_FLOAT_EQ (value (Torvelle::yControl, 2), 1.0f) << "the cleared mapping no longer moves it";

    // Controller 20 becomes the last moved one, and mapXItem gives it X: 127 then sets X to 1.0.
    process (processor, controlChange (20, 64));
    blockGesture (block (2), rightButton).click ({ 10.0f, 10.0f });
    menu.choose (EffectBlockComponent::mapXItem);
    process (processor, controlChange (20, 127));
    EXPECT_FLOAT_EQ (value (Torvelle::xControl, 2), 1.0f);
}

TEST_F (ChainFixture, TheMenuNamesTheControllerMappedToEachAxisOfItsOwnSlot)
{
    // Map keys name the axis and slot, as x_ctl_3 for slot 3's X. Only mappings for block 3 may
    // show in its headers and enable its clear items.
    struct Case
    {
        const char* name;
        const char* map;
        juce::StringArray headers; // of block 3's menu
        bool clearX, clearY;
    };
    const Case cases[] = {
        { "nothing mapped", R"(<Torvelle_MIDI_MAP/>)", { "X: NOT MAPPED", "Y: NOT MAPPED" }, false, false },
        { "X mapped", R"(<Torvelle_MIDI_MAP><x_ctl_3 cc="74"/></Torvelle_MIDI_MAP>)", { "X: CC 74", "Y: NOT MAPPED" }, true, false },
        { "both mapped", R"(<Torvelle_MIDI_MAP><x_ctl_3 cc="0"/><y_ctl_3 cc="127"/></Torvelle_MIDI_MAP>)", { "X: CC 0", "Y: CC 127" }, true, true },
        { "other slots' mappings are theirs", R"(<Torvelle_MIDI_MAP><x_ctl_2 cc="10"/><y_ctl_4 cc="11"/></Torvelle_MIDI_MAP>)",
          { "X: NOT MAPPED", "Y: NOT MAPPED" }, false, false },
        { "a number no controller sends", R"(<Torvelle_MIDI_MAP><y_ctl_3 cc="300"/></Torvelle_MIDI_MAP>)", { "X: NOT MAPPED", "Y: NOT MAPPED" },
          false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Loading replaces the whole map, so cases do not carry mappings over from one to the
        // next.
        ASSERT_TRUE (processor.getMidiMap().loadFromXml (*juce::parseXML (juce::String (c.map))));
        MenuCatcher menu;
        menu.attachTo (block (3));
        blockGesture (block (3), rightButton).click ({ 10.0f, 10.0f });

        EXPECT_EQ (menu.headers(), c.headers);
        EXPECT_EQ (menu.isEnabled (EffectBlockComponent::clearXItem), c.clearX);
        EXPECT_EQ (menu.isEnabled (EffectBlockComponent::clearYItem), c.clearY);
    }
}

TEST_F (ChainFixture, TheMenuNamesAControllerOnceLearnedAndForgetsItOnceCleared)
{
    MenuCatcher menu;
    menu.attachTo (block (1));
    processor.prepareToPlay (44100.0, 64);
    // Each opening replaces what the catcher recorded, so headers() always describes the latest
    // menu.
    const auto openMenu = [&] { blockGesture (block (1), rightButton).click ({ 10.0f, 10.0f }); };

    process (processor, controlChange (21, 5));
    openMenu();
    menu.choose (EffectBlockComponent::mapYItem);
    // Reopening shows the learned controller: controller 21 is now named under Y, and X stays
    // unmapped.
    openMenu();
    EXPECT_EQ (menu.headers(), (juce::StringArray { "X: NOT MAPPED", "Y: CC 21" }));

    menu.choose (EffectBlockComponent::clearYItem);
    openMenu();
    EXPECT_EQ (menu.headers(), (juce::StringArray { "X: NOT MAPPED", "Y: NOT MAPPED" }));
}
