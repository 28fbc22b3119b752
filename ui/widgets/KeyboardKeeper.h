#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Keeps the keyboard with a text field while it is open for typing (a slider's value box, a
    name being edited).

    When the keyboard focus lands on another component of the field's window without the field
    having given it up, the field takes it back. JUCE hands a window's returning focus to the
    component that had it when the window lost it, even when a click has opened a field
    meanwhile, and under a window manager every click into a plug-in's window first takes the
    focus away to the host's window and back.

    Keys that reach the field's window while no component of the window has the keyboard go to
    the field, which takes the keyboard for its window as it takes the first of them. A host
    that embeds the plug-in's window (XEmbed) can hold the keyboard in a window of its own and
    pass the keys on to the plug-in's, as Ardour does with its plug-in window's keyboard button
    on; JUCE hands such keys to the window itself, where nothing took them. Ardour's window
    holds the keyboard after a click on its title bar or its own controls, and when the window
    manager brings that window back.

    The field closes by its owner's rules (Return, Escape, a press outside it); the owner calls
    release() then, or destroys this. Message thread only. */
class KeyboardKeeper : private juce::FocusChangeListener,
                       private juce::KeyListener
{
public:
    KeyboardKeeper() = default;
    ~KeyboardKeeper() override;

    /** From now on the field keeps the keyboard while it shows. */
    void keep (juce::TextEditor& field);

    void release();

private:
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;

    juce::Component::SafePointer<juce::TextEditor> field;   // cleared should the field go first
    juce::Component::SafePointer<juce::Component> window;   // the field's top-level component, which hears the window's keys
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE (KeyboardKeeper)
};

} // namespace QBX
