#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace QBX
{

/** How a component's coordinates map to the pixels of the device its paint draws on:
    d = origin + (scaleX x, scaleY y). Message thread only (paint routines, and what a
    repaint must cover). */
struct DevicePixels
{
    juce::Point<float> origin;
    float scaleX = 0.0f, scaleY = 0.0f;

    /** The mapping of a component whose paint draws into g, taking the device to be its
        top-level component's space at the context's pixel scale (as a window's peer and a
        snapshot of the top-level component draw). None when the component is rotated or
        sheared on its way up. */
    static std::optional<DevicePixels> of (juce::Graphics& g, const juce::Component& component);

    /** The same mapping outside paint (to find what a repaint must cover), at the pixel scale
        of the component's window, or 1 in no window (as a snapshot at scale 1 draws it). None
        also when the top-level component itself is transformed. */
    static std::optional<DevicePixels> of (const juce::Component& component);

    /** Whether a picture drawn with the transform, in the component's coordinates, lands its
        pixels one to one on whole device pixels, so that JUCE copies it rather than
        resampling it. */
    bool landsOneToOne (const juce::AffineTransform& transform) const noexcept;

    /** How far, in the component's units, a picture drawn in the component with the transform
        may change the window beyond its own area: nothing where it lands one to one,
        resamplingReach where it is resampled. */
    static float reachOfPicture (const juce::Component& component, const juce::AffineTransform& transform);

    /** A resampled pixel reaches a device pixel beyond itself: two units covers every window
        scale down to a half. */
    static constexpr float resamplingReach = 2.0f;

    /** The transform, in the component's coordinates, that puts a picture's pixels one to one
        on the device's with its top-left on the device pixel given. JUCE copies a picture
        rather than resampling it only when it lands less than an eighth of a pixel past a
        whole one, so the transform puts it a little past, where float rounding could
        otherwise put it just short. */
    juce::AffineTransform onPixel (juce::Point<float> devicePixel) const noexcept;
};

} // namespace QBX
