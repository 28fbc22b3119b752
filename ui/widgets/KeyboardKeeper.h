#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Keeps the keyboard with a text field while it is open for typing (a slider's value box, a
    name being edited): when the keyboard focus lands on another component of the field's window
    without the field having given it up, the field takes it back. JUCE hands a window's
    returning focus to the component that had it when the window lost it, even when a click has
    opened a field meanwhile, and under a window manager every click into a plug-in's window
    first takes the focus away to the host's window and back.

    The field closes by its owner's rules (Return, Escape, a press outside it); the owner calls
    release() then, or destroys this. Message thread only. */
class KeyboardKeeper : private juce::FocusChangeListener
{
public:
    KeyboardKeeper() = default;
    ~KeyboardKeeper() override;

    /** From now on the field keeps the keyboard while it shows. */
    void keep (juce::TextEditor& field);

    void release();

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component::SafePointer<juce::TextEditor> field;   // cleared should the field go first
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE (KeyboardKeeper)
};

} // namespace QBX
