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
}

void KeyboardKeeper::release()
{
    if (listening)
        juce::Desktop::getInstance().removeFocusChangeListener (this);

    listening = false;
    field = nullptr;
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

} // namespace QBX
