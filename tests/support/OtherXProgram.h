#pragma once

// Include after gtest and with JUCE_GUI_BASICS_INCLUDE_XHEADERS defined: Xlib's macros (None,
// Bool) would break gtest, and X11Symbols is shown only on request.

#include <juce_gui_basics/juce_gui_basics.h>

#include "MessageLoop.h"

#include <dlfcn.h>

/** Another program on the X server, on a connection of its own: a window manager or the host,
    which moves the keyboard focus and passes keys on, or xdotool, which presses the mouse and
    the keys through the X server (XTest) as a person does. Each call returns once the X
    server has done it; the plug-in hears of it only later. Message thread only. */
struct OtherXProgram
{
    OtherXProgram()
    {
        display = x->xOpenDisplay (nullptr);

        if (xtest != nullptr)
        {
            fakeMotion = reinterpret_cast<FakeMotion> (dlsym (xtest, "XTestFakeMotionEvent"));
            fakeButton = reinterpret_cast<FakeButtonOrKey> (dlsym (xtest, "XTestFakeButtonEvent"));
            fakeKey = reinterpret_cast<FakeButtonOrKey> (dlsym (xtest, "XTestFakeKeyEvent"));
        }
    }

    ~OtherXProgram()
    {
        if (display != nullptr)
            x->xCloseDisplay (display);

        if (xtest != nullptr)
            dlclose (xtest);
    }

    /** Whether it can press the mouse and keys too. */
    bool canPress() const { return display != nullptr && fakeMotion != nullptr && fakeButton != nullptr && fakeKey != nullptr; }

    /** Gives the keyboard to a window (the root window: to none of the plug-in's). */
    void giveTheKeyboardTo (::Window window)
    {
        x->xSetInputFocus (display, window, RevertToParent, CurrentTime);
        x->xSync (display, False);
    }

    ::Window root() { return x->xRootWindow (display, x->xDefaultScreen (display)); }

    /** Gives the keyboard to the window and waits until the window knows it has it: only
        then does it hear of losing it. */
    bool letTheWindowHoldTheKeyboard (juce::Component& window)
    {
        giveTheKeyboardTo ((::Window) window.getPeer()->getNativeHandle());
        return pumpMessagesUntil ([&] { return window.hasKeyboardFocus (true); });
    }

    /** Takes the keyboard to none of the process's windows, as a window manager gives it to
        the host's window on a click, and waits until the process has heard so. */
    bool takeTheKeyboardAway()
    {
        giveTheKeyboardTo (root());
        return pumpMessagesUntil ([] { return ! juce::Process::isForegroundProcess(); });
    }

    /** Moves the pointer to a point of the screen. */
    void movePointerTo (juce::Point<int> onScreen)
    {
        fakeMotion (display, -1, onScreen.x, onScreen.y, CurrentTime);
        x->xSync (display, False);
    }

    /** Presses or lets go of the left mouse button where the pointer is. */
    void leftButton (bool down)
    {
        fakeButton (display, 1, down ? True : False, CurrentTime);
        x->xSync (display, False);
    }

    /** Presses and lets go of the key of a key symbol (XK_9, XK_Return). */
    void typeKey (KeySym symbol)
    {
        const auto code = x->xKeysymToKeycode (display, symbol);
        fakeKey (display, code, True, CurrentTime);
        fakeKey (display, code, False, CurrentTime);
        x->xSync (display, False);
    }

    /** Passes the press and release of a key on to a window that does not hold the keyboard,
        as a host that holds it passes keys on to the plug-in's window embedded in its own
        (GTK's XEmbed socket, in Ardour). */
    void passKeyOnTo (::Window window, KeySym symbol)
    {
        XEvent event {};
        auto& key = event.xkey;
        key.display = display;
        key.window = window;
        key.root = root();
        key.time = CurrentTime;
        key.keycode = x->xKeysymToKeycode (display, symbol);
        key.same_screen = True;

        // Xlib's KeyPress, a name JUCE's headers take back for juce::KeyPress
        constexpr int keyPressEvent = 2;

        for (const auto type : { keyPressEvent, KeyRelease })
        {
            key.type = type;
            x->xSendEvent (display, window, False, NoEventMask, &event);
        }

        x->xSync (display, False);
    }

    juce::X11Symbols* x = (juce::XWindowSystem::getInstance(), juce::X11Symbols::getInstance());
    ::Display* display = nullptr;

private:
    using FakeMotion = int (*) (::Display*, int, int, int, unsigned long);
    using FakeButtonOrKey = int (*) (::Display*, unsigned int, int, unsigned long);

    void* xtest = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    FakeMotion fakeMotion = nullptr;
    FakeButtonOrKey fakeButton = nullptr, fakeKey = nullptr;

    JUCE_DECLARE_NON_COPYABLE (OtherXProgram)
};
