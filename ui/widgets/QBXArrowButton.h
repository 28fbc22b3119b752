#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** A button with a rounded body and an arrow pointing left or right, used by the preset bars
    to step through presets. Message thread only. */
class QBXArrowButton : public Button
{
public:
    enum ArrowStyle
    {
        openChevron = 0,    // stroked
        closedTriangle = 1  // filled; any other value draws no arrow
    };

    QBXArrowButton (const String& name, bool pointsRight, Colour arrowColour, int arrowStyle);
    ~QBXArrowButton() override;

    void paintButton (Graphics& g, bool highlighted, bool down) override;

    int arrowStyle;
    Colour arrowColour;
    Path arrowPath;          // in the unit square
    bool drawBackground = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXArrowButton)
};

} // namespace juce
