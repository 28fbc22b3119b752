#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QBX
{

/** Where an editor's dialogs open: over the editor, not in the middle of the screen. JUCE
    centres a dialog on the component it is given, or else on the application's active window,
    which a plug-in inside a host does not have. Every dialog a control of the editor opens is
    centred on the window that control shows in, the editor's, and stays where it opened.

    Message thread only. */
struct EditorDialogs
{
    /** The component the dialogs of this control are centred on: its window's. */
    static juce::Component* centreFor (juce::Component& control);

    /** A warning with one "OK" button, centred on the control's window; onDismissed runs
        however it is closed. */
    static void showWarning (juce::Component& control, const juce::String& title, const juce::String& message,
                             std::function<void()> onDismissed = {});

    /** To be called as soon as a dialog has been shown where it belongs, before the message
        loop runs again. JUCE 7.0.5 sends a window's place and size to the X server once more
        at its first paint, as it knows them then. Under a window manager, which carries out a
        new window's requests one after another, JUCE takes the place it reads back at each
        ConfigureNotify for the window's own, and while the manager still holds the dialog's
        last requests that is a place on the way (where the window was made, the middle of the
        screen, an earlier and smaller layout): a first paint then would send the dialog back
        there for good. Painted now, while it has the place it was given, it stays there. */
    static void paintWhereOpened (juce::Component& dialog);
};

} // namespace QBX
