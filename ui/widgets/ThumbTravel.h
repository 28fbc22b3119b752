#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** What a QBXSlider fader asks of the look-and-feel that draws its thumb: how far the thumb's
    centre moves, in the slider's pixels, from the start of the range to its end. A fader that
    moves by the pointer's travel moves at exactly that speed, so its thumb stays under the
    pointer whatever the thumb's size and the margins at the track's ends. A look that does
    not implement it leaves the fader at the drag speed its owner gives. Message thread only. */
class ThumbTravel
{
public:
    virtual ~ThumbTravel() = default;

    /** The distance, never negative; 0 when the look draws no thumb for this slider. */
    virtual float getThumbTravel (juce::Slider&) = 0;
};

} // namespace QBX
