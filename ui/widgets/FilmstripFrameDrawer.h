#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QBX
{

/** What a FilmstripComponent asks of the look-and-feel it is given: one frame of a filmstrip
    drawn into the component. The look that holds the strip implements it; a component whose
    look does not draws nothing. Message thread only. */
class FilmstripFrameDrawer
{
public:
    virtual ~FilmstripFrameDrawer() = default;

    /** Draws the frame for position p (0 the first frame, 1 the last) stretched over
        (0, 0, width, height); x and y are not used. */
    virtual void drawFilmstripFrame (juce::Graphics& g, float p, float x, float y, float width, float height,
                                     float opacity, bool desaturate) = 0;
};

} // namespace QBX
