#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture compiled into the module, decoded once: JUCE's image cache keys it by the data's
    address, so every editor of the process shares the pixels. Message thread only. */
inline juce::Image embeddedPicture (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
