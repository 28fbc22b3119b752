#pragma once

// Questions the window tests ask an X server directly, rather than through a program that
// answers them: whether a window manager has taken charge of the server, and which windows
// of a name show where. The X server's answer is the truth a person sees; JUCE and xdotool
// learn of a window manager's moves only later, or add a frame's offset twice.
//
// One connection to one display for the life of the object. X errors (a window gone between
// two questions) are left to the process's handler, which the test main sets to let them pass.
// Xlib's names stay in DisplayQueries.cpp: its macros and types (KeyPress, Font, Time) would
// clash with JUCE's wherever this header is included.

#include <juce_graphics/juce_graphics.h>

class DisplayQueries
{
public:
    explicit DisplayQueries (const juce::String& displayName);
    ~DisplayQueries();

    bool isOpen() const noexcept { return display != nullptr; }

    /** Whether a window manager runs as the standards ask one to say so: it owns the screen's
        WM_S0 selection, and the root window's _NET_SUPPORTING_WM_CHECK names a window of its
        own that names itself the same way. A window opened before that may never be managed. */
    bool windowManagerIsRunning();

    /** The showing (viewable) windows whose title is exactly the name, where they lie on the
        screen, frame not included. */
    juce::Array<juce::Rectangle<int>> windowsNamed (const juce::String& name);

    /** Whether a window of that title has been taken in by the window manager: put in a frame
        of its own (its parent is no longer the root window) and given its WM_STATE. */
    bool isManaged (const juce::String& name);

    /** Whether the window manager has made a window of that title the active one (the root
        window's _NET_ACTIVE_WINDOW), as it does with a new window once it has given it the
        keyboard focus. */
    bool isActive (const juce::String& name);

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (DisplayQueries)
};
