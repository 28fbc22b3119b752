/*
 * Builds the parameter's right-click menu afresh on each show(): a header with the parameter's
 * name when it has an ID, a separator, and the learn item when enabled. The menu then opens
 * asynchronously, through MenuOpening when there is an owner. A choice comes back to handleChoice
 * only while this object is still alive, which is checked through a weak reference. A learn choice
 * becomes a mapping handed to onMidiLearn.
 */
#include "ParameterContextMenu.h"

#include "MenuOpening.h"

using namespace juce;

ParameterContextMenu::ParameterContextMenu (Component* owningControl) : owner (owningControl)
{
    menuLookAndFeel.setColour (PopupMenu::backgroundColourId, Colour (0xff2a2a2a));
    menuLookAndFeel.setColour (PopupMenu::highlightedBackgroundColourId, Colour (0xff464646));
    menu.setLookAndFeel (&menuLookAndFeel);
}

ParameterContextMenu::~ParameterContextMenu()
{
    menu.setLookAndFeel (nullptr);
}

void ParameterContextMenu::show (Rectangle<int> screenArea, RangedAudioParameter* parameter)
{
    menu.clear();

    if (auto* withId = dynamic_cast<AudioProcessorParameterWithID*> (parameter))
        menu.addSectionHeader ("Param: " + withId->getName (maxNameLength));

    menu.addSeparator();

    if (learnItemEnabled)
        menu.addItem (midiLearnItemId, "MIDI learn...", true, false);

    // the open menu holds its own copy of the items; tied to the owner, it closes when the
    // owner goes, and a choice made after that reaches nobody
    auto options = PopupMenu::Options();

    if (owner != nullptr)
        options = options.withTargetComponent (owner);

    // The opening is wrapped in a lambda so that MenuOpening can run it now or later, and not at
    // all once the owner is gone.
    auto show = [this, options = options.withTargetScreenArea (screenArea), parameter]
    {
        menu.showMenuAsync (options, [self = WeakReference<ParameterContextMenu> (this), parameter] (int result)
                                     {
                                         if (self != nullptr)
                                             self->handleChoice (result, parameter);
                                     });
    };

    if (owner != nullptr)
        QBX::MenuOpening::openWithTheKeyboard (*owner, std::move (show));
    else
        show();
}

void ParameterContextMenu::handleChoice (int itemId, RangedAudioParameter* parameter)
{
    // Anything but the learn item ends here, including 0 for a dismissed menu; a null parameter or
    // an unset listener also ends here.
    if (itemId != midiLearnItemId || parameter == nullptr || onMidiLearn == nullptr)
        return;

    // The mapping is of type setParameter and names the parameter by its ID, with noSignal and -1
    // in custom_value, number and lastValue.
    QBXMidiMapping mapping;
    mapping.type = QBXMidiMapping::setParameter;
    mapping.signal = QBXMidiMapping::noSignal;
    mapping.data1 = parameter->getParameterID();
    mapping.custom_value = -1;
    mapping.number = -1;
    mapping.lastValue = -1;
    onMidiLearn (mapping);
}
