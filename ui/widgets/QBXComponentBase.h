#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** Base of the in-house panels: a GUI scale factor that a parent pushes down the tree of
    panels, and placement of children in unscaled units. Message thread only. */
class QBXComponentBase : public Component
{
public:
    QBXComponentBase();
    ~QBXComponentBase() override;

    void paint (Graphics& g) override;

    /** Gives every direct child panel whose scale differs the new scale, and lets it pass the
        scale on to its own children. This panel's own scale is left to the caller. Nothing is
        laid out or repainted: panels read the scale in their next resized(). */
    virtual void setScale (float newScale);

    /** Places a child at the scaled rectangle with its edges moved outwards to whole pixels,
        so the child never covers less than its scaled area. */
    void setBoundsScaled (Component& child, float x, float y, float w, float h);

    /** Places a child with each of the four values scaled and rounded on its own to the
        nearest pixel (halves to even). */
    void setBoundsScaled (Component& child, int x, int y, int w, int h);

    bool debugMode = false;
    float scale = 1.0f;
    bool hasDebugColour = false;
    Colour debugColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXComponentBase)
};

} // namespace juce
