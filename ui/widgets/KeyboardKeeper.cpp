#include "KeyboardKeeper.h"

namespace QBX
{

KeyboardKeeper::~KeyboardKeeper()
{
    release();
}

void KeyboardKeeper::keep (juce::TextEditor& newField)
{
    if (! listening)
        juce::Desktop::getInstance().addFocusChangeListener (this);

    listening = true;
    field = &newField;

    if (window != nullptr)
        window->removeKeyListener (this);

    window = newField.getTopLevelComponent();
    window->addKeyListener (this);
}

void KeyboardKeeper::release()
{
    if (listening)
        juce::Desktop::getInstance().removeFocusChangeListener (this);

    if (window != nullptr)
        window->removeKeyListener (this);

    listening = false;
    field = nullptr;
    window = nullptr;
}

void KeyboardKeeper::globalFocusChanged (juce::Component* focused)
{
    // a focus that has left the window is the window's to bring back; the field gives up the
    // keyboard to no other window
    if (field == nullptr || ! field->isShowing() || focused == nullptr
        || focused == field.getComponent() || field->isParentOf (focused))
        return;

    if (focused->getTopLevelComponent() == field->getTopLevelComponent())
        field->grabKeyboardFocus();
}

bool KeyboardKeeper::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // a key that a component of the window had the keyboard for was that component's to take
    if (field == nullptr || ! field->isShowing() || juce::Component::getCurrentlyFocusedComponent() != nullptr)
        return false;

    // with the keyboard, the window gets the next keys straight from the X server rather than
    // through a host, which keeps some keys for its own shortcuts
    field->grabKeyboardFocus();
    return field->keyPressed (key);
}

} // namespace QBX
