#pragma once

// The list of every picture the module embeds: its file name in resources/images (which is
// also its resource name, the dot turned into an underscore), its size, its frame count and
// the function that draws it.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace art
{
    struct ArtImage
    {
        const char* fileName;
        int width, height, frames;
        std::function<juce::Image()> draw;
    };

    const std::vector<ArtImage>& catalogue();

    /** PNG bytes of a picture, as the generator writes it. */
    juce::MemoryBlock encodePng (const juce::Image& image);
}
