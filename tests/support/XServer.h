#pragma once

#include <juce_core/juce_core.h>

#include <dlfcn.h>

/** JUCE sets and reads window-manager properties (WM_PROTOCOLS, WM_STATE, ...) whose
    names exist only once a window manager has named them; on a bare Xvfb they are missing, and
    the first window JUCE opens ends the process with an X error. Naming them from a connection of our own before JUCE opens its display is
    enough: JUCE looks them up once. The connection stays open to the end of the process,
    because a bare X server forgets every name when its last client leaves. Without a display
    (or without libX11) this does nothing. */
inline void nameWindowManagerAtoms()
{
    static const bool named = []
    {
        using Display = void;
        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (x11 == nullptr)
            return false;

        auto openDisplay  = (Display* (*) (const char*)) dlsym (x11, "XOpenDisplay");
        auto internAtom   = (unsigned long (*) (Display*, const char*, int)) dlsym (x11, "XInternAtom");

        if (openDisplay != nullptr && internAtom != nullptr)
            if (auto* display = openDisplay (nullptr))
                for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                    "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                    "_NET_WM_STATE_HIDDEN" })
                    internAtom (display, name, 0);

        return true;
    }();

    juce::ignoreUnused (named);
}


/** JUCE leaves X's error handling to the application unless it is a standalone app: inside a
    plug-in host the host's handler is in force. A test process is neither, so Xlib's default
    handler would end it on the first asynchronous error, such as the BadWindow a window query
    gets when a window of another test process sharing the X server has just closed. Install a
    handler that lets such errors pass, as JUCE's own standalone handler does. */
inline void tolerateXErrorsAsHostsDo()
{
    static const bool installed = []
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (x11 == nullptr)
            return false;

        using Handler = int (*) (void*, void*);
        auto setErrorHandler = (Handler (*) (Handler)) dlsym (x11, "XSetErrorHandler");

        if (setErrorHandler == nullptr)
            return false;

        setErrorHandler ([] (void*, void*) { return 0; });
        return true;
    }();

    juce::ignoreUnused (installed);
}
