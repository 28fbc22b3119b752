#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QBX
{

/** Where an editor's dialogs open: over the editor, not in the middle of the screen. JUCE
    centres a dialog on the component it is given, or else on the application's active window,
    which a plug-in inside a host does not have. Every dialog a control of the editor opens is
    centred on the window that control shows in, the editor's.

    Message thread only. */
struct EditorDialogs
{
    /** The component the dialogs of this control are centred on: its window's. */
    static juce::Component* centreFor (juce::Component& control);

    /** A warning with one "OK" button, centred on the control's window; onDismissed runs
        however it is closed. */
    static void showWarning (juce::Component& control, const juce::String& title, const juce::String& message,
                             std::function<void()> onDismissed = {});

    /** Moves the file chooser that has just opened, when it is JUCE's own (where the system
        offers none it centres itself on the screen), to the middle of the control's window,
        and there once more after a window manager has placed it. */
    static void centreOpenFileChooser (juce::Component& control);
};

} // namespace QBX
