// The MIDI-learn panel and the MIDI mapping view.

#include "ui/editor/QBXMidiLearnComponent.h"
#include "ui/editor/QBXMidiMappingsComponent.h"

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/UiEvents.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // The size the learn panel and the mapping view are laid out at below; every expected
    // rectangle and pixel band in this file is worked out from these two numbers.
    constexpr int editorWidth = 1300;
    constexpr int editorHeight = 665;

    // the millisecond counter and the fine clock read the same time a tick apart
    constexpr double clockTickMs = 2.0;
}

// A fresh panel, before any showDetected call, shows the listening line and a Cancel button. The
// constructor is handed a null pointer here and in every panel check below.
TEST (MidiLearnPanel, saysListeningUntilSomethingIsDetected)
{
    QBXMidiLearnComponent panel (nullptr);
    EXPECT_EQ (panel.getLineText(), "Listening...");
    EXPECT_EQ (panel.cancelButton.getButtonText(), "Cancel");
}

TEST (MidiLearnPanel, detectedLinesNameTheMessageAndTheNote)
{
    struct Case { const char* type; int number; const char* name; const char* line; };

    // Each case gives the message type, number and note name, and the exact line expected. An
    // empty name adds no parentheses but keeps both spaces before "detected", as the CC and PC
    // lines show.
    for (const auto& c : { Case { "CC", 7, "", "CC #7  detected" },
                           Case { "Note", 60, "C3", "Note #60 (C3) detected" },
                           Case { "PC", 0, "", "PC #0  detected" } })
    {
        QBXMidiLearnComponent panel (nullptr);
        // The panel is made visible before the detection, as it is while learning, so showDetected
        // works on a shown panel.
        panel.setVisible (true);
        panel.showDetected (c.type, c.number, c.name);
        EXPECT_EQ (panel.getLineText(), c.line);
        // Besides the line, showDetected sets the public detected flag.
        EXPECT_TRUE (panel.detected);
    }
}

TEST (MidiLearnPanel, aSecondDetectionWithinTheShowTimeChangesNothingAndThePanelThenHides)
{
    QBXMidiLearnComponent panel (nullptr);
    panel.setVisible (true);

    // The start is read just before the first detection, so the measured time covers the whole
    // show time from that call.
    const auto start = Time::getMillisecondCounterHiRes();
    panel.showDetected ("CC", 7, "");
    // A second message arriving inside the show time is dropped: the line still names the first
    // one.
    panel.showDetected ("Note", 60, "C3");
    EXPECT_EQ (panel.getLineText(), "CC #7  detected");

    // the deadline only bounds a hang: a busy machine may hold the timer back for seconds
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! panel.isVisible(); }, 30000));
    const auto shownFor = Time::getMillisecondCounterHiRes() - start;
    // The lower bound allows one clock tick of slack; anything hidden sooner than
    // detectedShowMilliseconds minus 2 ms fails.
    EXPECT_GE (shownFor, QBXMidiLearnComponent::detectedShowMilliseconds - clockTickMs) << "hid too early";

    // the guard ends with the hiding: the next learn is reported
    panel.setVisible (true);
    panel.showDetected ("Note", 60, "C3");
    EXPECT_EQ (panel.getLineText(), "Note #60 (C3) detected");
}

TEST (MidiLearnPanel, hidesNoEarlierWhenTheShowTimeStartsWhileTheMessageThreadIsBusy)
{
    // Another timer's call kept waiting by a busy message thread leaves JUCE's timer thread
    // counting from a look at the clock a few hundred milliseconds old; a show time started
    // then must still last its full length.
    struct OtherTimer : Timer { int calls = 0; void timerCallback() override { ++calls; } } other;
    // A 1 ms timer gets JUCE's timer thread running; the next line waits until it has fired at
    // least once.
    other.startTimer (1);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return other.calls > 0; })) << "the timer thread never ran";
    // Holding the message thread for 250 ms is what leaves the timer thread with an old look at
    // the clock when the panel's show time starts right after.
    Thread::sleep (250);

    QBXMidiLearnComponent panel (nullptr);
    panel.setVisible (true);
    const auto start = Time::getMillisecondCounterHiRes();
    panel.showDetected ("CC", 7, "");

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! panel.isVisible(); }, 30000));
    // The same lower bound as the previous check, measured from just before showDetected.
    EXPECT_GE (Time::getMillisecondCounterHiRes() - start, QBXMidiLearnComponent::detectedShowMilliseconds - clockTickMs)
        << "hid too early";
}

TEST (MidiLearnPanel, cancelRunsTheCallbackAndHides)
{
    QBXMidiLearnComponent panel (nullptr);
    int cancels = 0;
    panel.onCancel = [&] { ++cancels; };
    panel.setVisible (true);

    // buttonClicked is called directly with the panel's own button, so no window or mouse event is
    // needed.
    panel.buttonClicked (&panel.cancelButton);
    EXPECT_EQ (cancels, 1);
    EXPECT_FALSE (panel.isVisible());

    // without a callback it still hides
    panel.onCancel = nullptr;
    panel.setVisible (true);
    panel.buttonClicked (&panel.cancelButton);
    EXPECT_FALSE (panel.isVisible());
}

TEST (MidiLearnPanel, layoutAndDrawingAtTheEditorSize)
{
    QBXMidiLearnComponent panel (nullptr);
    panel.setBounds (0, 0, editorWidth, editorHeight);
    // At 1300 x 665 the 130 x 46 Cancel button is centred across: 585 + 65 = 650 = 1300 / 2.
    EXPECT_EQ (panel.cancelButton.getBounds(), Rectangle<int> (585, 484, 130, 46));

    // the line's row: int (665 x 0.18 x 2) = 239, 66 high
    const auto image = renderPanel (panel);
    keepRenderForLooking (image, "midi-learn-listening");

    // The text row runs from y 239 to 305. The two checks below expect no light pixels above it,
    // or between it and the button's top at 484.
    const Rectangle<int> row (0, 239, editorWidth, 66);
    EXPECT_GT (countLightPixels (image, row), 200) << "no text in the line's row";
    EXPECT_EQ (countLightPixels (image, { 0, 0, editorWidth, 239 }), 0);
    EXPECT_EQ (countLightPixels (image, { 0, 305, editorWidth, 484 - 305 }), 0);

    // a translucent black layer: the snapshot starts transparent, so 0.8 of black shows as
    // black with 80 % alpha
    const auto corner = image.getPixelAt (5, 5);
    EXPECT_NEAR (corner.getFloatAlpha(), 0.8f, 0.01f);
    // A brightness of zero with 0.8 alpha is black drawn at 80 % over the transparent start.
    EXPECT_EQ (corner.getBrightness(), 0.0f);

    // The detected state is rendered as well; only the listening render has pixel checks.
    panel.showDetected ("Note", 60, "C3");
    keepRenderForLooking (renderPanel (panel), "midi-learn-detected");
}

//==============================================================================
TEST (MidiMappingGrid, heightFollowsTheRowsButNeverBelow200)
{
    // Height is 27 pixels a row with a floor of 200. 0 rows and 5 rows (135) both give 200; 20
    // rows give 20 x 27 = 540.
    struct Case { int rows; int height; };

    for (const auto& c : { Case { 0, 200 }, Case { 5, 200 }, Case { 20, 540 } })
    {
        QBXMidiMappingGrid grid;

        for (int i = 0; i < c.rows; ++i)
            grid.rows.add (new Component());

        // The height asked for is 0; the grid sets its own, so the bounds read back differ from
        // those requested.
        grid.setBounds (50, 70, 1200, 0);
        EXPECT_EQ (grid.getBounds(), Rectangle<int> (50, 70, 1200, c.height)) << c.rows << " rows";

        // rows of int (0.02 x 1200) = 24 pixels, 27 apart
        for (int i = 0; i < c.rows; ++i)
            EXPECT_EQ (grid.rows[i]->getBounds(), Rectangle<int> (0, i * 27, 1200, 24));
    }
}

TEST (MidiMappingGrid, saysNoMidiMappingsOnlyWhileEmpty)
{
    QBXMidiMappingGrid grid;
    // Laid out at height 0, the empty grid grows to its 200-pixel floor, and the text is looked
    // for inside that.
    grid.setBounds (0, 0, 1200, 0);

    const auto empty = renderPanel (grid);
    const Rectangle<int> textRow (0, 100, 1200, 50);
    // The empty-grid text lies in the band y 100 to 150, with nothing light above it.
    EXPECT_GT (countLightPixels (empty, textRow), 100);
    EXPECT_EQ (countLightPixels (empty, { 0, 0, 1200, 100 }), 0);

    // Adding a row does not lay the grid out again by itself, so resized is called before
    // rendering; with a row present the text is gone.
    grid.rows.add (new Component());
    grid.resized();
    EXPECT_EQ (countLightPixels (renderPanel (grid), textRow), 0);
}

TEST (MidiMappingView, placesItsViewportAndGridAtTheEditorSize)
{
    QBXMidiMappingsComponent view;
    view.setBounds (0, 0, editorWidth, editorHeight);

    // The viewport is 50 pixels in from each side (1300 - 100 = 1200 wide) and 70 from the top and
    // bottom (665 - 70 - 525 = 70).
    EXPECT_EQ (view.viewport.getBounds(), Rectangle<int> (50, 70, 1200, 525));
    EXPECT_EQ (view.viewport.getViewedComponent(), &view.grid);
    EXPECT_EQ (view.grid.getWidth(), 1200);
    // The grid is given the viewport's width and, empty, its 200-pixel floor.
    EXPECT_EQ (view.grid.getHeight(), 200);
    // The vertical bar is shown even though 200 pixels of grid fit inside the 525-pixel viewport.
    EXPECT_TRUE (view.viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (view.viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (view.viewport.getVerticalScrollBar().findColour (ScrollBar::thumbColourId), Colour (0xffc0c0c0));

    const auto image = renderPanel (view);
    keepRenderForLooking (image, "midi-mappings");
    // The title is looked for in the band y 20 to 70, above the viewport's top edge at 70.
    EXPECT_GT (countLightPixels (image, { 0, 20, editorWidth, 50 }), 200) << "no title";
}

TEST (MidiMappingView, aClickBesideTheGridHidesItAndOneOnTheGridDoesNot)
{
    // A real desktop window lets the clicks go through its peer, as a user's would, instead of
    // being handed straight to the view.
    DesktopWindow window (editorWidth, editorHeight);
    QBXMidiMappingsComponent view;
    view.setBounds (window.getLocalBounds());
    window.addAndMakeVisible (view);

    // (600, 200) lies inside the viewport, which spans x 50 to 1250 and y 70 to 595, so this press
    // lands on the grid.
    window.clickThroughPeer ({ 600.0f, 200.0f });
    // Messages posted while handling the click are run before visibility is checked.
    dispatchPendingMessages();
    EXPECT_TRUE (view.isVisible()) << "a click on the grid hid the view";

    // (20, 20) is beside the grid, outside the viewport, and this press must hide the view.
    window.clickThroughPeer ({ 20.0f, 20.0f });
    dispatchPendingMessages();
    EXPECT_FALSE (view.isVisible());
}
