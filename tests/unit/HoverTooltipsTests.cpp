// The editor's tooltips: the tooltip window is there only while the mouse is over a component
// with a tip, and it still shows that tip.

#include "support/MessageLoop.h"
#include "support/UiEvents.h"

#include "ui/editor/HoverTooltips.h"

#include <gtest/gtest.h>

using namespace juce;
using QBX::HoverTooltips;

namespace
{
    struct Tipped : Component, SettableTooltipClient {};

    /** A window with a component that has a tip and one that has none, beside the X server's
        own pointer. */
    struct TwoControls
    {
        TwoControls()
        {
            window.setTopLeftPosition (besideTheServersPointer());
            tipped.setTooltip ("Host BPM Sync");
            window.addAndMakeVisible (tipped);
            window.addAndMakeVisible (plain);
            tipped.setBounds (20, 20, 100, 40);
            plain.setBounds (20, 100, 100, 40);
        }

        /** The mouse at a point of the window, through its peer, as the system reports a move. */
        void moveTo (Point<float> at)
        {
            auto* peer = window.getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, at, ModifierKeys(),
                                    MouseInputSource::defaultPressure, 0.0f, Time::currentTimeMillis());
        }

        DesktopWindow window;
        Tipped tipped;
        Component plain;
    };

    constexpr Point<float> overTipped { 70.0f, 40.0f }, overPlain { 70.0f, 120.0f }, overWindow { 300.0f, 250.0f };
}

TEST (HoverTooltips, theWindowIsThereOnlyWhileTheMouseIsOverAComponentWithATip)
{
    TwoControls ui;
    HoverTooltips tips (ui.window, 100);
    EXPECT_EQ (tips.getWindow(), nullptr) << "no window before the mouse comes";

    struct Step
    {
        const char* where;
        Point<float> at;
        bool windowThere;
    };

    const Step steps[] {
        { "the window's own background", overWindow, false },
        { "the control with a tip", overTipped, true },
        { "a move within it", overTipped + Point<float> (3.0f, 1.0f), true },
        { "the control without one", overPlain, false },
        { "back on the tip", overTipped, true },
        { "outside the window", { -20.0f, -20.0f }, false },
    };

    for (const auto& step : steps)
    {
        ui.moveTo (step.at);
        EXPECT_EQ (tips.getWindow() != nullptr, step.windowThere) << step.where;
    }
}

TEST (HoverTooltips, theTipStillShowsAfterItsDelayInAHiddenChildOfTheOwner)
{
    TwoControls ui;

    // JUCE shows tips only while the process has a window with the keyboard focus
    ui.window.setWantsKeyboardFocus (true);
    ui.window.grabKeyboardFocus();
    ASSERT_TRUE (pumpMessagesUntil ([] { return Process::isForegroundProcess(); }));

    HoverTooltips tips (ui.window, 100);
    ui.moveTo (overTipped);

    auto* tooltipWindow = tips.getWindow();
    ASSERT_NE (tooltipWindow, nullptr);
    EXPECT_EQ (tooltipWindow->getParentComponent(), &ui.window);
    EXPECT_FALSE (tooltipWindow->isOpaque());
    EXPECT_FALSE (tooltipWindow->isVisible()) << "not before the delay";

    // the mouse and the focus put back at each turn: another test process on the same X server
    // may move the real pointer across this window, or take the focus, while the delay runs
    EXPECT_TRUE (pumpMessagesUntil ([&]
    {
        if (! Process::isForegroundProcess())
            ui.window.grabKeyboardFocus();

        ui.moveTo (overTipped);
        return tips.getWindow() != nullptr && tips.getWindow()->isVisible();
    }, 3000));
    ASSERT_NE (tips.getWindow(), nullptr);
    EXPECT_EQ (tips.getWindow()->getTipFor (ui.tipped), "Host BPM Sync");
}

TEST (HoverTooltips, aTipGivenWhileTheMouseRestsOnItsControlShowsAtTheNextMove)
{
    TwoControls ui;
    HoverTooltips tips (ui.window, 100);
    ui.tipped.setTooltip ({});

    ui.moveTo (overTipped);
    EXPECT_EQ (tips.getWindow(), nullptr) << "an empty tip is no tip";

    ui.tipped.setTooltip ("Crunch");
    ui.moveTo (overTipped + Point<float> (1.0f, 0.0f));
    EXPECT_NE (tips.getWindow(), nullptr);
}
