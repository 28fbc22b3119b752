// A press that opens one of the editor's menus while the keyboard is on its way back to the
// plug-in's window, or still with another window, opens a menu that stays open.

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MenuText.h"
#include "support/MessageLoop.h"
#include "support/OtherXProgram.h"
#include "support/StateFixture.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "ui/editor/WindowEventsAlreadyRead.h"
#include "ui/product/KestruneMorvekPresetMenuComponent.h"
#include "ui/widgets/MenuOpening.h"

using namespace juce;

namespace
{
    // the keyboard focus is the X server's: tests of other processes must not move it
    const bool ownDisplay = useOwnXServerFor ("MenuOpening");

    Image filled (int width, int height)
    {
        Image image (Image::ARGB, width, height, true);
        Graphics (image).fillAll (Colours::orange);
        return image;
    }
}

TEST (MenuOpening, aQuickClickOpensAMenuThatStaysOpenWhileTheKeyboardComesBack)
{
    StateFixtureProcessor processor;
    KestruneMorvekPresetMenuComponent bar (&processor.getPresetManager());
    QBXSimpleImageButton::setUpCommon (*bar.saveButton, &bar, filled (22, 22), {}, {});
    DesktopWindow window (329, 41);
    window.addAndMakeVisible (bar);
    bar.setBounds (0, 0, 329, 41);
    // as the editor does: news that Xlib read while waiting for a reply is handled at once
    VBlankAttachment refreshes { &window, [] { QBX::handleWindowEventsAlreadyRead(); } };
    ASSERT_TRUE (pumpMessagesUntil ([&] { return window.isShowing(); }));

    OtherXProgram other;
    ASSERT_NE (other.display, nullptr);
    const auto ours = (::Window) window.getPeer()->getNativeHandle();

    ASSERT_TRUE (other.letTheWindowHoldTheKeyboard (window));

    struct Case
    {
        const char* what;
        Point<float> press;     // in the window
        bool keyboardBack;      // the X server gives it to the window again before the press
    };

    const auto name = bar.presetNameLabel.getBounds().getCentre().toFloat();
    const auto save = bar.saveButton->getBounds().getCentre().toFloat();
    const Case cases[] {
        { "the save button, the keyboard back but not yet heard of", save, true },
        { "the preset's name, the keyboard back but not yet heard of", name, true },
        { "the save button, the keyboard still with another window", save, false },
        { "the preset's name, the keyboard still with another window", name, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        ASSERT_TRUE (other.takeTheKeyboardAway()) << "the window never heard that it lost the keyboard";

        if (c.keyboardBack)
            other.giveTheKeyboardTo (ours);

        // press and release as quick as a hand, before the window reads what came meanwhile
        const auto time = juce::Time::currentTimeMillis();
        auto* peer = window.getPeer();
        peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, c.press,
                                ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time);
        Thread::sleep (30);
        peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, c.press, ModifierKeys(), 1.0f, 0.0f, time + 30);

        EXPECT_TRUE (pumpMessagesUntil ([] { return ! openMenuWindows().isEmpty(); },
                                        QBX::MenuOpening::longestWaitMs + 1000)) << "no menu opened";
        pumpMessagesUntil ([] { return false; }, 300);
        EXPECT_EQ (openMenuWindows().size(), 1) << "the menu closed by itself";

        // closed, the menu gives the keyboard back to the window, later: that done first
        PopupMenu::dismissAllActiveMenus();
        runPostedCalls();
        pumpMessagesUntil ([] { return false; }, 200);
    }
}

// The keyboard never comes (here the window cannot take it: it is hidden), and the menu
// opens all the same, after the short wait the notice is given: not at once, so a notice on its
// way has its chance, and well before a user gives up on the click.
TEST (MenuOpening, aMenuOpensWithoutTheKeyboardAfterAShortWait)
{
    // the wait is half a second; the bounds leave room for a busy machine, whose slowness can
    // only make the menu open later
    constexpr double notBeforeMs = 250, byMs = 2000;

    DesktopWindow window (100, 50);
    window.setWantsKeyboardFocus (true);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return window.isShowing(); }));

    OtherXProgram other;
    ASSERT_NE (other.display, nullptr);
    ASSERT_TRUE (other.letTheWindowHoldTheKeyboard (window));
    ASSERT_TRUE (other.takeTheKeyboardAway());
    window.setVisible (false);

    struct Opening
    {
        bool done = false, withTheKeyboard = false;
        double afterMs = 0;
    };

    Opening opening;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    QBX::MenuOpening::openWithTheKeyboard (window, [&]
    {
        opening = { true, Process::isForegroundProcess(), juce::Time::getMillisecondCounterHiRes() - start };
    });

    ASSERT_FALSE (opening.done) << "the menu opened at once, without the keyboard";
    ASSERT_TRUE (pumpMessagesUntil ([&] { return opening.done; }, (int) byMs + 1000)) << "no menu opened";
    EXPECT_FALSE (opening.withTheKeyboard) << "the keyboard came: the wait was not what opened the menu";
    EXPECT_GE (opening.afterMs, notBeforeMs);
    EXPECT_LE (opening.afterMs, byMs);
}
