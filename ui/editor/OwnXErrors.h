#pragma once

namespace QBX
{

/** Keeps the X errors that the plug-in's own requests cause away from the host.

    Inside a plug-in, JUCE sets no X error handler, so an error on the plug-in's X connection
    reaches whatever handler the host set for the whole process, and a GTK host exits on any
    error it did not expect. Such errors are a matter of timing, not of a fault: the host or the
    window manager destroys a window (the editor's parent, a window that had the focus) while
    the plug-in still has events about it to handle, and the plug-in asks about it.

    The errors are dropped on the plug-in's connection alone, by Xlib's per-connection hook,
    rather than by a handler of the process: the process-wide handler and the errors of every
    other connection (the host's, another plug-in's) stay exactly as they were, whatever other
    plug-ins do with the process-wide handler and in whatever order they set or restore it; and
    the hook runs only while Xlib reads the plug-in's own connection, which only the plug-in's
    code does, and goes with the connection, so the host can never call into it once the
    plug-in's library is unloaded. One error still goes to the
    process-wide handler: a failed attach of shared memory. JUCE finds out whether shared
    memory works on the display by attaching a segment once and catching that error there,
    with a handler of its own set for that moment only; the request names no window, so no
    window going away can make it fail.

    Call it on the message thread before the plug-in opens a window; calling it again (every
    editor does) is harmless, and sets the hook again should anything have replaced it. Does
    nothing without an X display, and on other platforms. */
void keepOwnXErrorsFromHost();

} // namespace QBX
