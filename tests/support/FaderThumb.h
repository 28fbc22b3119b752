#pragma once

// Where a fader's thumb is drawn in a picture of the editor or of the fader alone: the
// product's thumbs are light grey, its tracks amber and its panels dark.

#include <juce_gui_basics/juce_gui_basics.h>

/** The middle along x of the thumb pixels in an area of the picture: the light grey ones,
    weighted by how light they are and how much of them is drawn (the alpha of a picture of
    the fader alone). -1 when the area holds none. */
inline float faderThumbCentre (const juce::Image& picture, juce::Rectangle<int> area)
{
    double sum = 0.0, weight = 0.0;
    area = area.getIntersection (picture.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = picture.getPixelAt (x, y);

            if (c.getSaturation() < 0.2f && c.getBrightness() > 0.45f)
            {
                const auto w = (double) (c.getBrightness() * c.getFloatAlpha());
                sum += (x + 0.5) * w;
                weight += w;
            }
        }

    return weight > 0.0 ? (float) (sum / weight) : -1.0f;
}
