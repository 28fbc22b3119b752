#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** The editor's label: a plain JUCE label with no name and no text. Message thread only. */
class QBXLabel : public Label
{
public:
    QBXLabel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXLabel)
};

/** Adds the label to the parent (when given) as a visible child that lets mouse clicks
    through to what lies below it, with its text (no notification) and justification. */
void setUpLabel (Label& label, Component* parent, const String& text, Justification justification);

/** As setUpLabel, with a bold font of the given height and a text colour. */
void setUpStyledLabel (Label& label, Component* parent, const String& text, Colour textColour,
                       float fontHeight, Justification justification);

} // namespace juce
