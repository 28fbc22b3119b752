// A click into an open value box places the caret where it lands, also when the window gets
// the keyboard back during that click, as under a window manager and in a host's window.

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessageLoop.h"
#include "support/OtherXProgram.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "ui/editor/WindowEventsAlreadyRead.h"
#include "ui/widgets/QBXSlider.h"

using namespace juce;

namespace
{
    // the keyboard focus is the X server's: tests of other processes must not move it
    const bool ownDisplay = useOwnXServerFor ("ValueBoxCaret");

    /** Has the window hear of everything the X server sent it so far: a round trip brings it
        all into Xlib's queue, and the editor's own hand-over passes that on to JUCE. */
    void hearEverythingSentSoFar()
    {
        auto* display = XWindowSystem::getInstance()->getDisplay();

        {
            XWindowSystemUtilities::ScopedXLock xLock;
            X11Symbols::getInstance()->xSync (display, False);
        }

        QBX::handleWindowEventsAlreadyRead();
    }

    /** Counts the drags a component is sent, JUCE's repeated ones while a button is held
        among them. */
    struct DragCount : MouseListener
    {
        void mouseDrag (const MouseEvent&) override { ++drags; }
        int drags = 0;
    };
}

// What Ardour's window (and openbox around the window tool) does at a click into the plug-in's
// window: the host's window takes the keyboard first, and the plug-in hears of it; the press
// then gives the keyboard back to the plug-in's window, which hears of that only after the
// press, while the button is still down (a hand's click) or once it is up (xdotool's). The
// mouse and the keys come through the X server, as a person's do.
TEST (ValueBoxCaret, aClickIntoTheOpenBoxPlacesTheCaretAlsoWhenTheKeyboardComesBackDuringIt)
{
    struct Case
    {
        const char* what;
        bool keyboardTakenFirst;
        bool held;   // past JUCE's drag repeat, 100 ms into a press
    };

    const Case cases[] {
        { "the keyboard taken first, a click held as a hand holds it", true, true },
        { "the keyboard taken first, a quick click", true, false },
        { "the keyboard staying with the window", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        DesktopWindow window (300, 150);
        QBXSlider slider;
        QBXSlider::setUpCommon (slider, &window, nullptr, Slider::RotaryVerticalDrag);
        slider.setBounds (100, 25, 100, 100);
        slider.setRange (0.0, 100000.0, 1.0);
        slider.setValue (12345.0, dontSendNotification);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return window.isShowing(); }));

        OtherXProgram other;
        ASSERT_TRUE (other.canPress()) << "libXtst.so.6 (Debian's libxtst6) is in tools/install_dependencies.sh";
        other.giveTheKeyboardTo ((::Window) window.getPeer()->getNativeHandle());
        hearEverythingSentSoFar();

        slider.mouseDoubleClick (mouseEventAt (slider, { 50.0f, 50.0f }, {}, 2));
        auto& box = *slider.valueEditor;
        ASSERT_TRUE (box.isVisible());
        ASSERT_TRUE (box.hasKeyboardFocus (true));
        ASSERT_EQ (box.getText(), String ("12345"));
        ASSERT_EQ (box.getHighlightedRegion(), Range<int> (0, 5)) << "the value shows selected as the box opens";

        if (c.keyboardTakenFirst)
        {
            other.giveTheKeyboardTo (other.root());
            hearEverythingSentSoFar();
            ASSERT_FALSE (box.hasKeyboardFocus (true)) << "the window never heard that it lost the keyboard";
            ASSERT_TRUE (box.isVisible());
        }

        // between "12" and "345"
        const auto betweenDigits = box.getTextBounds ({ 2, 3 }).getBounds();
        other.movePointerTo (box.localPointToGlobal (Point<int> (betweenDigits.getX(), betweenDigits.getCentreY())));
        hearEverythingSentSoFar();

        DragCount dragCount;
        box.addMouseListener (&dragCount, false);
        other.leftButton (true);

        if (c.held)
        {
            hearEverythingSentSoFar();
            EXPECT_TRUE (pumpMessagesUntil ([&] { return dragCount.drags > 0; }, 5000)) << "no drag repeat came";
        }

        other.leftButton (false);
        hearEverythingSentSoFar();
        box.removeMouseListener (&dragCount);

        ASSERT_TRUE (box.hasKeyboardFocus (true));
        EXPECT_TRUE (box.getHighlightedRegion().isEmpty())
            << "selected: " << box.getHighlightedText() << " (" << box.getHighlightedRegion().getStart()
            << " to " << box.getHighlightedRegion().getEnd() << ")";
        EXPECT_EQ (box.getCaretPosition(), 2);

        // a key typed now goes in at the caret, replacing nothing
        other.typeKey (XK_9);
        hearEverythingSentSoFar();
        EXPECT_EQ (box.getText(), String ("129345"));

        runPostedCalls();
    }
}
