// The preset selection row: two arrows around the preset name.

#include "ui/presets/PresetSelectionComponent.h"

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

using namespace juce;

// Without setBounds the row already has its own size of 470 by 56: each arrow takes 40 pixels at
// either end, the label fills the 390 between them, and the font is 32 high. Both arrows share one
// look-and-feel object held by the row and are drawn joined to the label on their inner sides. The
// name opens for editing only on a double-click.
TEST (PresetSelectionRow, startsAsTwoArrowsAroundDefault)
{
    PresetSelectionComponent row;

    EXPECT_EQ (row.previousButton->getBounds(), Rectangle<int> (0, 0, 40, 56));
    EXPECT_EQ (row.presetNameLabel.getBounds(), Rectangle<int> (40, 0, 390, 56));
    EXPECT_EQ (row.nextButton->getBounds(), Rectangle<int> (430, 0, 40, 56));
    EXPECT_EQ (row.presetNameLabel.getText(), "Default");
    EXPECT_FLOAT_EQ (row.presetNameLabel.getFont().getHeight(), 32.0f);
    // The outline is a fixed colour. The background is read from the default look-and-feel's
    // window background colour rather than from a value the row keeps.
    EXPECT_EQ (row.presetNameLabel.findColour (Label::outlineColourId), Colour (0xff969696));
    EXPECT_EQ (row.presetNameLabel.findColour (Label::backgroundColourId),
               LookAndFeel::getDefaultLookAndFeel().findColour (ResizableWindow::backgroundColourId));
    EXPECT_EQ (&row.previousButton->getLookAndFeel(), &row.arrowLookAndFeel);
    EXPECT_EQ (&row.nextButton->getLookAndFeel(), &row.arrowLookAndFeel);
    EXPECT_TRUE (row.previousButton->isConnectedOnRight());
    EXPECT_TRUE (row.nextButton->isConnectedOnLeft());
    EXPECT_FALSE (row.presetNameLabel.isEditableOnSingleClick());
    EXPECT_TRUE (row.presetNameLabel.isEditableOnDoubleClick());
}

// At 300 by 40 the arrows shrink to 30 pixels each and the label starts at 31 with width 238. It
// therefore ends at 269, leaving a one-pixel gap on each side of it, and the font drops to 20.
TEST (PresetSelectionRow, layoutOfARow300PixelsWide)
{
    PresetSelectionComponent row;
    row.setBounds (0, 0, 300, 40);

    EXPECT_EQ (row.previousButton->getBounds(), Rectangle<int> (0, 0, 30, 40));
    EXPECT_EQ (row.presetNameLabel.getBounds(), Rectangle<int> (31, 0, 238, 40));
    EXPECT_EQ (row.nextButton->getBounds(), Rectangle<int> (270, 0, 30, 40));
    EXPECT_FLOAT_EQ (row.presetNameLabel.getFont().getHeight(), 20.0f);

    // Only the bounds and font above are asserted; the render is handed on under this name with
    // nothing compared against it here.
    row.setPresetName ("Warm Tape");
    keepRenderForLooking (renderPanel (row), "preset-selection-row");
}

TEST (PresetSelectionRow, arrowsReportThroughTheirCallbacksAndDoNothingWithoutThem)
{
    PresetSelectionComponent row;

    // nothing set: nothing happens, nothing breaks
    row.previousButton->triggerClick();
    row.nextButton->triggerClick();
    dispatchPendingMessages();

    // Each arrow bumps only its own counter, which shows the two callbacks are not crossed.
    int previous = 0, next = 0;
    row.onPreviousClicked = [&] { ++previous; };
    row.onNextClicked = [&] { ++next; };

    row.previousButton->triggerClick();
    dispatchPendingMessages();
    EXPECT_EQ (previous, 1);
    EXPECT_EQ (next, 0);

    row.nextButton->triggerClick();
    dispatchPendingMessages();
    EXPECT_EQ (previous, 1);
    EXPECT_EQ (next, 1);
}

TEST (PresetSelectionRow, aPressOnTheNameReachesTheOwnerWithItsButtons)
{
    // Clicks go through the window's peer, so the desktop hit test picks the child: x 200 lands in
    // the label, which spans 40 to 430, and x 10 lands in the previous arrow.
    DesktopWindow window (470, 56);
    PresetSelectionComponent row;
    row.setBounds (0, 0, 470, 56);
    window.addAndMakeVisible (row);

    // nothing set: a press does nothing
    window.clickThroughPeer ({ 200.0f, 20.0f });

    std::vector<ModifierKeys> presses;
    row.onNameClicked = [&] (const MouseEvent& e)
    {
        // The event names the label as its component, and its modifiers carry the mouse button
        // that pressed.
        EXPECT_EQ (e.eventComponent, &row.presetNameLabel);
        presses.push_back (e.mods);
    };

    window.clickThroughPeer ({ 200.0f, 20.0f });
    ASSERT_EQ (presses.size(), 1u);
    EXPECT_TRUE (presses[0].isLeftButtonDown());

    // a press on an arrow is no press on the name
    window.clickThroughPeer ({ 10.0f, 20.0f });
    EXPECT_EQ (presses.size(), 1u);
}

TEST (PresetSelectionRow, escapeStillReportsTheOldNameAndReturnTheTypedOne)
{
    // the name's editor opens only on a showing row
    DesktopWindow window (300, 40);
    PresetSelectionComponent row;
    row.setBounds (0, 0, 300, 40);
    window.addAndMakeVisible (row);
    row.setPresetName ("Warm");

    std::vector<String> edits;
    row.onNameEdited = [&] (const String& text) { edits.push_back (text); };

    row.presetNameLabel.showEditor();
    auto* editor = row.presetNameLabel.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("Hot");
    editor->keyPressed (KeyPress (KeyPress::escapeKey));
    dispatchPendingMessages();

    // Escape restores the old text yet still calls onNameEdited once, with that old text, so the
    // owner hears of every closed editor.
    ASSERT_EQ (edits.size(), 1u);
    EXPECT_EQ (edits[0], "Warm");
    EXPECT_EQ (row.presetNameLabel.getText(), "Warm");

    row.presetNameLabel.showEditor();
    editor = row.presetNameLabel.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("Hot");
    editor->keyPressed (KeyPress (KeyPress::returnKey));
    dispatchPendingMessages();

    ASSERT_EQ (edits.size(), 2u);
    EXPECT_EQ (edits[1], "Hot");
}

TEST (PresetSelectionRow, settingTheNameAlsoReplacesItsTooltip)
{
    PresetSelectionComponent row;
    row.setPresetName ("Crunch");
    EXPECT_EQ (row.presetNameLabel.getText(), "Crunch");
    EXPECT_EQ (row.presetNameLabel.getTooltip(), "Crunch");

    row.setPresetName ("Glue");
    EXPECT_EQ (row.presetNameLabel.getTooltip(), "Glue");
}
