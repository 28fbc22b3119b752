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

    juce::ignoreUnused (named);
}

