#pragma once

#include <juce_core/juce_core.h>

#include <dlfcn.h>

/** Makes the test process's X display behave as it does inside a host. Call it before JUCE
    opens its display; without a display (or without libX11) it does nothing.

    - JUCE sets and reads window-manager properties (WM_PROTOCOLS, WM_STATE, ...) whose names
      exist only once a window manager has named them; on a bare Xvfb they are missing, and
      the first window JUCE opens ends the process with an X error. Naming them from a
      connection of our own is enough: JUCE looks them up once. The connection stays open to
      the end of the process, because a bare X server forgets every name when its last client
      leaves.
    - A plug-in relies on its host to handle X errors (JUCE installs its own handler only in a
      stand-alone application). Without one, Xlib ends the process on the first error, and
      test processes that share one X server cause such errors for each other: one asks about
      the window that has the keyboard focus just as another process closes it. Like a host,
      the tests ignore them. */
inline void prepareDisplayLikeAHost()
{
    static const bool prepared = []
    {
        using Display = void;
        using ErrorHandler = int (*) (Display*, void*);

        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (x11 == nullptr)
            return false;

        auto openDisplay     = (Display* (*) (const char*)) dlsym (x11, "XOpenDisplay");
        auto internAtom      = (unsigned long (*) (Display*, const char*, int)) dlsym (x11, "XInternAtom");
        auto setErrorHandler = (ErrorHandler (*) (ErrorHandler)) dlsym (x11, "XSetErrorHandler");

        if (setErrorHandler != nullptr)
            setErrorHandler ([] (Display*, void*) { return 0; });

        // kept where a leak checker can see it: open on purpose to the end
        static Display* display = nullptr;

        if (openDisplay != nullptr && internAtom != nullptr)
            if ((display = openDisplay (nullptr)) != nullptr)
                for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    internAtom (display, name, 0);

        return true;
    }();

    juce::ignoreUnused (prepared);
}
