/*
 * Maps a linear level to a meter position. It converts the level to decibels, clamps the result
 * between the table's floor and top, and then interpolates between the two neighbouring marks,
 * walking upward from the floor.
 */
#include "MeterScale.h"

#include "MorvekEditorLayout.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace L = MorvekEditorLayout;

float meterPositionForDecibels (float level, float floorPosition)
{
    // the marks beside the meter, walked bottom to top: the floor first
    constexpr int floorMark = L::meterMarkCount - 1;
    constexpr float floorDecibels = L::meterMarkDecibels[floorMark];

    auto decibels = floorDecibels;

    if (std::isfinite (level) && level > 0.0f)
        decibels = juce::jmax (floorDecibels, 20.0f * std::log10 (level));

    decibels = juce::jmin (decibels, L::meterMarkDecibels[0]);

    if (decibels <= floorDecibels)
        return floorPosition;

    // The lowest segment runs from -100 dB at floorPosition, not at the table's 0, up to the -40
    // dB mark at 0.22.
    auto belowDecibels = floorDecibels, belowPosition = floorPosition;

    for (int mark = floorMark - 1; mark >= 0; --mark)
    {
        const auto aboveDecibels = L::meterMarkDecibels[mark], abovePosition = L::meterMarkPositions[mark];

        // For example, at -25 dB the walk passes -40 and -30 and stops at -20, giving 0.42 + (0.62
        // - 0.42) * 5 / 10 = 0.52.
        if (decibels <= aboveDecibels)
            return belowPosition + (abovePosition - belowPosition) * (decibels - belowDecibels)
                                     / (aboveDecibels - belowDecibels);

        belowDecibels = aboveDecibels;
        belowPosition = abovePosition;
    }

    return L::meterMarkPositions[0];
}
