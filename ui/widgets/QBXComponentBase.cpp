#include "QBXComponentBase.h"

#include <cmath>

namespace juce
{

QBXComponentBase::QBXComponentBase()
{
    setWantsKeyboardFocus (true);
}

QBXComponentBase::~QBXComponentBase() = default;

void QBXComponentBase::paint (Graphics& g)
{
    if (! (debugMode && hasDebugColour))
        return;

    g.fillAll (debugColour);
    g.setColour (Colour (0xffffff00));
    g.drawRect (0, 0, getWidth(), getHeight(), 1);
}

void QBXComponentBase::setScale (float newScale)
{
    for (auto* child : getChildren())
    {
        auto* panel = dynamic_cast<QBXComponentBase*> (child);

        // written as "not equal" so that a NaN on either side counts as a change
        if (panel != nullptr && panel->scale != newScale)
        {
            panel->scale = newScale;
            panel->setScale (newScale);
        }
    }
}

void QBXComponentBase::setBoundsScaled (Component& child, float x, float y, float w, float h)
{
    const auto s = scale;
    const auto left   = (int) std::floor (s * x);
    const auto top    = (int) std::floor (s * y);
    const auto right  = (int) std::ceil (s * w + s * x);
    const auto bottom = (int) std::ceil (s * h + s * y);

    child.setBounds (left, top, right - left, bottom - top);
}

void QBXComponentBase::setBoundsScaled (Component& child, int x, int y, int w, int h)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode
    const auto scaled = [this] (int v) { return (int) std::nearbyint ((float) v * scale); };

    child.setBounds (scaled (x), scaled (y), scaled (w), scaled (h));
}

} // namespace juce
