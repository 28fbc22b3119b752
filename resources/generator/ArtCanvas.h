#pragma once

// The drawing toolkit of the art generator: a floating-point canvas with premultiplied
// colour, coverage masks rendered by JUCE's path rasteriser or computed analytically, a
// Gaussian blur for soft shadows and glows, and a seeded noise for the lava. Everything is
// plain arithmetic in a fixed order, so the same program draws the same pixels every run.
// Single-threaded; nothing here keeps state between calls.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace art
{
    /** A colour with straight (not premultiplied) components, each 0..1. */
    struct Rgba
    {
        float r = 0, g = 0, b = 0, a = 1;

        static Rgba fromArgb (juce::uint32 argb);
        Rgba withAlpha (float newAlpha) const { return { r, g, b, newAlpha }; }
        Rgba withMultipliedAlpha (float factor) const { return { r, g, b, a * factor }; }
        Rgba brighter (float amount) const;   // towards white by amount 0..1
        Rgba darker (float amount) const;     // towards black by amount 0..1
    };

    Rgba mix (const Rgba& from, const Rgba& to, float t);

    /** A colour ramp: stops at positions 0..1, looked up with linear interpolation. */
    struct Ramp
    {
        struct Stop { float position; Rgba colour; };
        std::vector<Stop> stops;

        Rgba at (float position) const;
    };

    /** Per-pixel coverage 0..1. */
    struct Mask
    {
        Mask() = default;
        Mask (int w, int h) : width (w), height (h), alpha ((size_t) (w * h), 0.0f) {}

        float at (int x, int y) const
        {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return 0.0f;
            return alpha[(size_t) (y * width + x)];
        }

        float& ref (int x, int y) { return alpha[(size_t) (y * width + x)]; }

        int width = 0, height = 0;
        std::vector<float> alpha;
    };

    /** Coverage of a filled path, anti-aliased by JUCE's rasteriser. */
    Mask fillMask (const juce::Path& path, int width, int height);

    /** Coverage of a stroked path. */
    Mask strokeMask (const juce::Path& path, const juce::PathStrokeType& stroke, int width, int height);

    /** Coverage of a disc (analytic, 1-pixel anti-aliased edge). */
    Mask discMask (int width, int height, float cx, float cy, float radius);

    /** Coverage of a ring between two radii. */
    Mask ringMask (int width, int height, float cx, float cy, float innerRadius, float outerRadius);

    /** Gaussian blur of a mask (separable, edges treated as empty). */
    Mask blurred (const Mask& source, float sigma);

    /** source shifted by whole pixels. */
    Mask shifted (const Mask& source, int dx, int dy);

    /** Pointwise operations. */
    Mask multiplied (const Mask& a, const Mask& b);
    Mask subtracted (const Mask& a, const Mask& b);   // a where b is not

    /** A picture being drawn: premultiplied RGBA floats. */
    class Canvas
    {
    public:
        Canvas (int width, int height);

        int getWidth() const noexcept { return width; }
        int getHeight() const noexcept { return height; }

        /** Paints colour over the canvas where the mask covers it (source-over). */
        void paint (const Mask& mask, const Rgba& colour, float opacity = 1.0f);

        /** As paint, with a colour computed for every covered pixel (pixel centre x + 0.5, y + 0.5). */
        void paint (const Mask& mask, const std::function<Rgba (float x, float y)>& colourAt, float opacity = 1.0f);

        /** Fills every pixel with a colour computed for it (source-over). */
        void shade (const std::function<Rgba (float x, float y)>& colourAt);

        /** Adds light: colour times mask is added to the colour channels and its alpha to the
            alpha (clamped), as a glow brightens what lies below it. */
        void addLight (const Mask& mask, const Rgba& colour, float strength);
        void addLight (const Mask& mask, const std::function<Rgba (float x, float y)>& colourAt, float strength);

        /** Draws another canvas over this one with its top-left at (x, y). */
        void draw (const Canvas& other, int x, int y, float opacity = 1.0f);

        /** Fills everything with one opaque colour. */
        void clear (const Rgba& colour);

        /** The canvas as a JUCE image: ARGB, or RGB when the picture must be opaque. */
        juce::Image toImage (bool withAlpha) const;

        /** The picture's coverage (its alpha). */
        Mask alphaMask() const;

        void blendPixel (int x, int y, const Rgba& straight, float coverage);

    private:
        int width, height;
        std::vector<float> pixels;   // r, g, b, a premultiplied
    };

    /** Draws with JUCE's Graphics into a transparent ARGB image of the canvas's size, then
        paints that over the canvas. For text-free icon shapes drawn in JUCE's own terms. */
    void drawWithGraphics (Canvas& canvas, const std::function<void (juce::Graphics&)>& drawing);

    /** Smooth step 0..1 between edge0 and edge1. */
    float smoothstep (float edge0, float edge1, float x);

    /** Gradient noise in 3D, about -1..1, seeded; z repeats with the given period (in lattice
        cells), so a loop through z = 0..period returns to its start without a jump. */
    class LoopingNoise
    {
    public:
        LoopingNoise (juce::uint32 seed, int zPeriod);

        float at (float x, float y, float z) const;

        /** Sum of octaves, each twice the frequency and gain times the amplitude of the one
            before; all octaves move through z at the same pace. */
        float fractal (float x, float y, float z, int octaves, float gain = 0.5f) const;

    private:
        float gradientDot (int ix, int iy, int iz, float dx, float dy, float dz) const;

        juce::uint32 seed;
        int zPeriod;
    };
}
