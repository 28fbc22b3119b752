#pragma once

// Panels drawn into images, for checks of where their pixels land, and saved as PNG files
// for a person to look at when MORVEK_PANEL_RENDERS names a folder.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/** The component and its children as they would appear on screen, at scale 1. */
inline juce::Image renderPanel (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** The component painted into a clear image of its size, as its own paint routines draw it. */
inline juce::Image paintedImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Saves the image as name.png in the folder that MORVEK_PANEL_RENDERS names, if any. */
inline void keepRenderForLooking (const juce::Image& image, const juce::String& name)
{
    const char* folder = std::getenv ("MORVEK_PANEL_RENDERS");

    if (folder == nullptr || *folder == 0)
        return;

    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();

    juce::FileOutputStream out (file);

    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}

/** How many pixels of the area are nearly white: text drawn in white over the dark panels. */
inline int countLightPixels (const juce::Image& image, juce::Rectangle<int> area, float minimumBrightness = 0.7f)
{
    int count = 0;
    const auto clipped = area.getIntersection (image.getBounds());

    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() >= minimumBrightness)
                ++count;

    return count;
}
