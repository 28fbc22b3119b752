#pragma once

namespace QBX
{

/** Handles the window system's events that were already read off its connection but not yet
    handled, and does nothing when there are none (or on a platform without the problem).

    On Linux, JUCE handles X events when the X connection's socket becomes readable. But Xlib
    reads every event that has arrived whenever it waits for a reply (a pop-up menu asks for
    the pointer's state twenty times a second), and those events then wait in Xlib's queue with
    nothing left on the socket to wake anyone: a click on a menu item could sit there until
    the pointer next moved. Called on each display refresh, this hands them to JUCE within a
    refresh. Message thread only. */
void handleWindowEventsAlreadyRead();

} // namespace QBX
