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

    // the window holds the keyboard to begin with, and knows it: only then does it hear of
    // losing it
    other.giveTheKeyboardTo (ours);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return window.hasKeyboardFocus (true); }));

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

        // the host's window takes the keyboard, as a window manager gives it on a click
        other.giveTheKeyboardTo (other.root());
        ASSERT_TRUE (pumpMessagesUntil ([] { return ! Process::isForegroundProcess(); }))
            << "the window never heard that it lost the keyboard";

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
