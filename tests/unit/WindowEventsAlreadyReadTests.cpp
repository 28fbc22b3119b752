// A click that Xlib has already read off the X connection, with nothing left on the socket, is
// handled at the next display refresh rather than whenever the pointer next moves.

// gtest before Xlib, whose macros (None, Bool) would break it
#include <gtest/gtest.h>

#include "support/MessageLoop.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/WindowEventsAlreadyRead.h"

#include <dlfcn.h>

using namespace juce;

namespace
{
    struct ClickTarget : Component
    {
        void mouseDown (const MouseEvent&) override { ++downs; }
        void mouseUp (const MouseEvent&) override   { ++ups; }

        int downs = 0, ups = 0;
    };

    /** Puts a press and a release of the left button at (x, y) of the window at the head of
        Xlib's queue, as Xlib leaves events it read while waiting for a reply. */
    void queueClickAsAlreadyRead (::Window window, int x, int y)
    {
        // Xlib's own call, from the library JUCE has loaded
        auto* library = dlopen ("libX11.so.6", RTLD_NOW);
        ASSERT_NE (library, nullptr);
        const auto putBack = reinterpret_cast<int (*) (::Display*, XEvent*)> (dlsym (library, "XPutBackEvent"));
        ASSERT_NE (putBack, nullptr);

        auto* display = XWindowSystem::getInstance()->getDisplay();
        ASSERT_NE (display, nullptr);

        XEvent press {};
        press.xbutton.type = ButtonPress;
        press.xbutton.display = display;
        press.xbutton.window = window;
        press.xbutton.x = x;
        press.xbutton.y = y;
        press.xbutton.button = Button1;
        press.xbutton.same_screen = True;

        auto release = press;
        release.xbutton.type = ButtonRelease;
        release.xbutton.state = Button1Mask;

        XWindowSystemUtilities::ScopedXLock xLock;
        putBack (display, &release);   // each goes to the head: the press first
        putBack (display, &press);
        dlclose (library);
    }

    /** JUCE hears of every window any program maps on the display, and reads Xlib's whole queue
        then. The tests share one display while others open windows on it, so the connection is
        made deaf to those for a while: then nothing comes on it that this test did not cause. */
    struct OtherProgramsWindowsUnheard
    {
        OtherProgramsWindowsUnheard()  { listenToRoot (NoEventMask); }
        ~OtherProgramsWindowsUnheard() { listenToRoot (SubstructureNotifyMask); }   // as JUCE asks

        static void listenToRoot (long events)
        {
            auto* display = XWindowSystem::getInstance()->getDisplay();
            auto* x = X11Symbols::getInstance();

            XWindowSystemUtilities::ScopedXLock xLock;
            x->xSelectInput (display, x->xRootWindow (display, x->xDefaultScreen (display)), events);
            x->xSync (display, False);
        }
    };
}

TEST (WindowEventsAlreadyRead, aClickWaitingInXlibsQueueIsHandledAtTheNextDisplayRefresh)
{
    const OtherProgramsWindowsUnheard quiet;

    // away from the corner where windows open unless told otherwise: another program's window
    // coming and going over this one would have it drawn again
    ClickTarget target;
    target.setBounds (300, 300, 200, 100);
    target.addToDesktop (0);
    target.setVisible (true);
    ASSERT_NE (target.getPeer(), nullptr);

    // the window mapped and painted: from here nothing comes on the connection unasked
    pumpMessagesUntil ([] { return false; }, 500);

    queueClickAsAlreadyRead ((::Window) target.getPeer()->getNativeHandle(), 50, 50);

    // what the fix is for: on its own, JUCE leaves the click waiting
    pumpMessagesUntil ([&] { return target.downs > 0; }, 500);
    EXPECT_EQ (target.downs, 0) << "JUCE handled a click left in Xlib's queue by itself";

    juce::VBlankAttachment refreshes { &target, [] { QBX::handleWindowEventsAlreadyRead(); } };
    EXPECT_TRUE (pumpMessagesUntil ([&] { return target.downs == 1 && target.ups == 1; }, 2000))
        << target.downs << " presses and " << target.ups << " releases handled";

    target.removeFromDesktop();
}
