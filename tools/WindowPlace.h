#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where a window of this process lies on the screen, as the X server says: inside a window
    manager's frame the client window moves when the manager places the frame, and JUCE hears
    of it only if the manager tells the window, which openbox does not always do. Empty when
    the window has no peer on an X display. Message thread only. Xlib's names stay in the
    source file (they clash with JUCE's). */
juce::Rectangle<int> windowAreaOnScreen (juce::Component& window);
