#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QBX
{

/** Opens the editor's pop-up menus once the plug-in's window holds the keyboard.

    JUCE closes an open menu at the next press, release or tick when it believes no window of
    the process has the keyboard (the user having moved to another application). Inside a host,
    under a window manager, a click into the plug-in's window can come while the keyboard is on
    its way back from the host's window: the X server already gives it to the plug-in's window,
    but JUCE has not read the notice yet, so a quick click's release closed the menu it had
    just opened. The window is asked for the keyboard (which JUCE counts at once when it has to
    move it) and the menu opens as soon as JUCE knows it has it, at once in the usual case. If
    that never happens the menu opens after a short wait all the same, as it did before.

    One menu waits at a time: a later one replaces it. Message thread only. */
struct MenuOpening
{
    /** Calls open (which shows a menu) now, or once the window of from holds the keyboard;
        never once from is gone. */
    static void openWithTheKeyboard (juce::Component& from, std::function<void()> open);

    /** How long a menu waits for the keyboard before it opens regardless. */
    static constexpr int longestWaitMs = 500;
};

} // namespace QBX
