#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** What a FilmstripComponent asks of the look-and-feel it is given: which frame a value
    shows, where two frames differ, and one frame drawn into the component. The look that
    holds the strip implements it; a component whose look does not draws nothing. Message
    thread only. */
class FilmstripFrameDrawer
{
public:
    virtual ~FilmstripFrameDrawer() = default;

    /** Draws a frame stretched over (0, 0, width, height); an index outside the strip draws
        nothing. Given the component whose paint this is, a frame in colour is drawn from the
        process's copies scaled to the window's pixels. */
    virtual void drawFrame (juce::Graphics& g, int frame, float width, float height,
                            float opacity, bool desaturate, const juce::Component* drawnFor = nullptr) = 0;

    /** The frame a position shows; an index outside the strip shows nothing. */
    virtual int frameIndexFor (float p) const noexcept = 0;

    /** What changes in a component whose frames drawFrame stretches over its bounds
        when it shows frame toFrame instead of fromFrame: where the two frames differ, widened
        by the reach of the resampling where the frames are resampled to the window (see
        DevicePixels::reachOfPicture), within the bounds; empty when they are alike. An index
        outside the strip stands for nothing drawn. */
    virtual juce::Rectangle<int> getFilmstripChange (int fromFrame, int toFrame, const juce::Component& shownIn) = 0;
};

} // namespace QBX
