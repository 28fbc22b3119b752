/*
 * Gives the editor's labels a shared set-up: setUpLabel makes a label a visible child of an
 * optional parent that lets clicks through, and setUpStyledLabel adds a bold font and text colour.
 */
#include "QBXLabel.h"

namespace juce
{

QBXLabel::QBXLabel() : Label ({}, {}) {}

void setUpLabel (Label& label, Component* parent, const String& text, Justification justification)
{
    label.setVisible (true);

    if (parent != nullptr)
        parent->addAndMakeVisible (label);

    label.setText (text, dontSendNotification);
    label.setJustificationType (justification);
    // Neither the label nor its children take clicks, so presses reach whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
}

void setUpStyledLabel (Label& label, Component* parent, const String& text, Colour textColour,
                       float fontHeight, Justification justification)
{
    setUpLabel (label, parent, text, justification);
    label.setFont (Font (fontHeight, Font::bold));
    label.setColour (Label::textColourId, textColour);
}

} // namespace juce
