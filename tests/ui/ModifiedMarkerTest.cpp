#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"

#include "editor/MainComponent.h"
#include "ui/HeaderView.h"

#include <gtest/gtest.h>

using namespace Torvelle;

// The header's "*" follows the state at each refresh: shown after an edit, gone after a save, and
// drawn inside the name box without covering the name's click target.
TEST (ModifiedMarker, ShowsEditsAndGoesOnSave)
{
    TorvelleTest::PresetFolder folder;
    TorvelleTest::ProcessorHarness host;
    MainComponent main (host.processor);
    main.setSize (980, 600);
    auto& header = main.getHeader();

    main.timerCallback();
    EXPECT_FALSE (header.modifiedMarker.isVisible());

    host.set ("Dry_Wet", 30.0f);
    main.timerCallback();
    EXPECT_TRUE (header.modifiedMarker.isVisible());
    EXPECT_EQ (header.presetName.getText(), host.processor.getPresetName()) << "the name itself is unchanged";
    EXPECT_TRUE (header.presetName.getBounds().contains (header.modifiedMarker.getBounds()));
    bool takesClicks = true, childrenTakeClicks = true;
    header.modifiedMarker.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks) << "a click on the marker opens the menu of presets like one on the name";

    ASSERT_TRUE (host.processor.savePreset ("Mine").wasOk());
    main.timerCallback();
    EXPECT_FALSE (header.modifiedMarker.isVisible());
    EXPECT_EQ (header.presetName.getText(), "Mine");
}
