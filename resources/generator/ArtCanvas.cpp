/*
 * Builds images in software from float coverage masks and a canvas of premultiplied RGBA floats.
 * Masks come from JUCE paths rendered into single-channel images, or are computed directly as
 * discs and rings, and can then be blurred, shifted, multiplied or subtracted. A Canvas paints,
 * shades or lights through them, or draws another canvas onto itself, and toImage turns its floats
 * into a JUCE image. Colours arrive as straight Rgba values and each write premultiplies them.
 * LoopingNoise gives gradient noise that repeats along z, and Ramp maps a position to a colour
 * between its stops.
 */
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace art
{
    namespace
    {
        float clamp01 (float v) { return std::clamp (v, 0.0f, 1.0f); }

        // Clamps before scaling and rounds to nearest, so 0.5 becomes 128 and anything above 1
        // becomes 255.
        juce::uint8 toByte (float v) { return (juce::uint8) std::lround (clamp01 (v) * 255.0f); }

        // Reads the first byte of each pixel as coverage, so a mask holds 0 to 1 in steps of
        // 1/255.
        Mask maskFromSingleChannel (const juce::Image& image)
        {
            Mask mask (image.getWidth(), image.getHeight());
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x)
                    mask.ref (x, y) = (float) *data.getPixelPointer (x, y) / 255.0f;

            return mask;
        }

        // Reaches out three sigmas and never less than one pixel each side: sigma 1 gives radius 3
        // and seven taps. The taps are then divided by their sum so they add up to 1 and a flat
        // mask keeps its level.
        std::vector<float> gaussianKernel (float sigma)
        {
            const int radius = std::max (1, (int) std::ceil (sigma * 3.0f));
            std::vector<float> kernel ((size_t) (radius * 2 + 1));
            float sum = 0;

            for (int i = -radius; i <= radius; ++i)
            {
                kernel[(size_t) (i + radius)] = std::exp (-(float) (i * i) / (2.0f * sigma * sigma));
                sum += kernel[(size_t) (i + radius)];
            }

            for (auto& k : kernel)
                k /= sum;

            return kernel;
        }

        juce::uint32 hash (juce::uint32 v)
        {
            // a well-mixed integer hash: every input bit reaches every output bit
            v ^= v >> 16;
            v *= 0x7feb352dU;
            v ^= v >> 15;
            v *= 0x846ca68bU;
            v ^= v >> 16;
            return v;
        }

        // A quintic curve whose slope and curvature are zero at 0 and 1, so the noise has no
        // creases at lattice lines; fade(0.5) is 0.125 * (-6 + 10) = 0.5.
        float fade (float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
        float lerp (float a, float b, float t) { return a + (b - a) * t; }
    }

    // Unpacks 0xAARRGGBB into straight colour from 0 to 1; 0x80ff0000 gives red 1, green 0, blue 0
    // and alpha 128/255.
    Rgba Rgba::fromArgb (juce::uint32 argb)
    {
        return { (float) ((argb >> 16) & 0xff) / 255.0f,
                 (float) ((argb >> 8) & 0xff) / 255.0f,
                 (float) (argb & 0xff) / 255.0f,
                 (float) ((argb >> 24) & 0xff) / 255.0f };
    }

    // Moves each channel toward 1 by amount and keeps alpha: red 0.2 brightened by 0.5 becomes
    // 0.6, and darker (0.5) would make it 0.1.
    Rgba Rgba::brighter (float amount) const
    {
        return { r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a };
    }

    Rgba Rgba::darker (float amount) const
    {
        return { r * (1 - amount), g * (1 - amount), b * (1 - amount), a };
    }

    // t is not clamped, so a value outside 0 to 1 extrapolates past either colour.
    Rgba mix (const Rgba& from, const Rgba& to, float t)
    {
        return { lerp (from.r, to.r, t), lerp (from.g, to.g, t), lerp (from.b, to.b, t), lerp (from.a, to.a, t) };
    }

    // Walks the stops in their stored order, so the positions are expected to rise. With black at
    // 0 and white at 1, position 0.25 mixes a quarter of the way. Two stops at the same position
    // give a zero span and take the second colour. Positions before the first stop or after the
    // last take that end's colour, and no stops give a default Rgba.
    Rgba Ramp::at (float position) const
    {
        if (stops.empty())
            return {};

        if (position <= stops.front().position)
            return stops.front().colour;

        for (size_t i = 1; i < stops.size(); ++i)
        {
            if (position <= stops[i].position)
            {
                const auto& a = stops[i - 1];
                const auto& b = stops[i];
                const auto span = b.position - a.position;
                return mix (a.colour, b.colour, span > 0 ? (position - a.position) / span : 1.0f);
            }
        }

        return stops.back().colour;
    }

    // JUCE antialiases the fill into 8-bit coverage, which then becomes the float mask.
    Mask fillMask (const juce::Path& path, int width, int height)
    {
        juce::Image image (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.fillPath (path);
        }
        return maskFromSingleChannel (image);
    }

    // The stroke is turned into its outline and filled, so a stroke mask gets the same
    // antialiasing as a filled shape.
    Mask strokeMask (const juce::Path& path, const juce::PathStrokeType& stroke, int width, int height)
    {
        juce::Path outline;
        stroke.createStrokedPath (outline, path);
        return fillMask (outline, width, height);
    }

    // Coverage falls linearly over one pixel around the edge, measured from each pixel's centre.
    // With radius 10, a centre at distance 9.5 is fully covered, one at 10 half covered, and one
    // at 10.5 empty.
    Mask discMask (int width, int height, float cx, float cy, float radius)
    {
        Mask mask (width, height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto d = std::hypot ((float) x + 0.5f - cx, (float) y + 0.5f - cy);
                mask.ref (x, y) = clamp01 (radius - d + 0.5f);
            }

        return mask;
    }

    // The product of a disc of the outer radius and the outside of a disc of the inner radius, so
    // both edges get the same one-pixel antialiasing.
    Mask ringMask (int width, int height, float cx, float cy, float innerRadius, float outerRadius)
    {
        Mask mask (width, height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto d = std::hypot ((float) x + 0.5f - cx, (float) y + 0.5f - cy);
                mask.ref (x, y) = clamp01 (outerRadius - d + 0.5f) * clamp01 (d - innerRadius + 0.5f);
            }

        return mask;
    }

    // A zero or negative sigma returns the mask unchanged and never reaches gaussianKernel.
    // Otherwise the Gaussian is applied in two one-dimensional passes, across the rows and then
    // down the columns. That costs 2 * (2 * radius + 1) reads per pixel instead of the square of
    // that count.
    Mask blurred (const Mask& source, float sigma)
    {
        if (sigma <= 0.0f)
            return source;

        const auto kernel = gaussianKernel (sigma);
        const int radius = (int) kernel.size() / 2;
        Mask across (source.width, source.height);
        Mask result (source.width, source.height);

        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
            {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += source.at (x + k, y) * kernel[(size_t) (k + radius)];
                across.ref (x, y) = sum;
            }

        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
            {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += across.at (x, y + k) * kernel[(size_t) (k + radius)];
                result.ref (x, y) = sum;
            }

        return result;
    }

    // Moves the content by dx to the right and dy down, since each result pixel reads the source
    // from the opposite direction.
    Mask shifted (const Mask& source, int dx, int dy)
    {
        Mask result (source.width, source.height);

        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
                result.ref (x, y) = source.at (x - dx, y - dy);

        return result;
    }

    // Indexes both masks with a's pixel count, so b must be at least as large as a.
    Mask multiplied (const Mask& a, const Mask& b)
    {
        Mask result (a.width, a.height);

        for (size_t i = 0; i < result.alpha.size(); ++i)
            result.alpha[i] = a.alpha[i] * b.alpha[i];

        return result;
    }

    // Keeps a only where b does not cover: 0.8 under a b of 0.25 becomes 0.6.
    Mask subtracted (const Mask& a, const Mask& b)
    {
        Mask result (a.width, a.height);

        for (size_t i = 0; i < result.alpha.size(); ++i)
            result.alpha[i] = a.alpha[i] * (1.0f - b.alpha[i]);

        return result;
    }

    // Four floats per pixel in RGBA order, all zero, so a new canvas is transparent black.
    Canvas::Canvas (int w, int h)
        : width (w), height (h), pixels ((size_t) (w * h * 4), 0.0f)
    {
    }

    // Source-over with straight colour in and premultiplied colour stored: white at coverage 0.5
    // over transparent black gives 0.5 in all four channels. Points outside the canvas and zero
    // alpha leave it untouched.
    void Canvas::blendPixel (int x, int y, const Rgba& c, float coverage)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;

        const auto alpha = clamp01 (c.a * coverage);

        if (alpha <= 0.0f)
            return;

        auto* p = &pixels[(size_t) ((y * width + x) * 4)];
        const auto keep = 1.0f - alpha;
        p[0] = c.r * alpha + p[0] * keep;
        p[1] = c.g * alpha + p[1] * keep;
        p[2] = c.b * alpha + p[2] * keep;
        p[3] = alpha + p[3] * keep;
    }

    // Covers only the overlap of canvas and mask, and opacity scales the coverage of every pixel.
    void Canvas::paint (const Mask& mask, const Rgba& colour, float opacity)
    {
        for (int y = 0; y < std::min (height, mask.height); ++y)
            for (int x = 0; x < std::min (width, mask.width); ++x)
                blendPixel (x, y, colour, mask.at (x, y) * opacity);
    }

    // Calls colourAt only where coverage is above zero, at each pixel's centre.
    void Canvas::paint (const Mask& mask, const std::function<Rgba (float, float)>& colourAt, float opacity)
    {
        for (int y = 0; y < std::min (height, mask.height); ++y)
            for (int x = 0; x < std::min (width, mask.width); ++x)
            {
                const auto coverage = mask.at (x, y) * opacity;

                if (coverage > 0.0f)
                    blendPixel (x, y, colourAt ((float) x + 0.5f, (float) y + 0.5f), coverage);
            }
    }

    // Blends colourAt over every pixel at full coverage, so the colour's own alpha decides how
    // much shows.
    void Canvas::shade (const std::function<Rgba (float, float)>& colourAt)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                blendPixel (x, y, colourAt ((float) x + 0.5f, (float) y + 0.5f), 1.0f);
    }

    void Canvas::addLight (const Mask& mask, const Rgba& colour, float strength)
    {
        addLight (mask, [colour] (float, float) { return colour; }, strength);
    }

    // Adds light instead of covering: each channel grows by the light's colour times amount and is
    // capped at 1. Alpha grows by the uncovered share. White light of strength 0.5 on transparent
    // black gives 0.5 in all four channels.
    void Canvas::addLight (const Mask& mask, const std::function<Rgba (float, float)>& colourAt, float strength)
    {
        for (int y = 0; y < std::min (height, mask.height); ++y)
            for (int x = 0; x < std::min (width, mask.width); ++x)
            {
                const auto amount = mask.at (x, y) * strength;

                if (amount <= 0.0f)
                    continue;

                const auto c = colourAt ((float) x + 0.5f, (float) y + 0.5f);
                auto* p = &pixels[(size_t) ((y * width + x) * 4)];
                const auto lightAlpha = clamp01 (amount * c.a);
                p[0] = std::min (1.0f, p[0] + c.r * lightAlpha);
                p[1] = std::min (1.0f, p[1] + c.g * lightAlpha);
                p[2] = std::min (1.0f, p[2] + c.b * lightAlpha);
                p[3] = std::min (1.0f, p[3] + lightAlpha * (1.0f - p[3]));
                // premultiplied colour may not exceed its alpha
                p[3] = std::max ({ p[3], p[0], p[1], p[2] });
            }
    }

    // The other canvas is already premultiplied, so opacity scales its colour and its alpha alike
    // before source-over. Pixels that land outside this canvas are skipped.
    void Canvas::draw (const Canvas& other, int ox, int oy, float opacity)
    {
        for (int y = 0; y < other.height; ++y)
            for (int x = 0; x < other.width; ++x)
            {
                const auto tx = x + ox, ty = y + oy;

                if (tx < 0 || ty < 0 || tx >= width || ty >= height)
                    continue;

                const auto* s = &other.pixels[(size_t) ((y * other.width + x) * 4)];
                auto* d = &pixels[(size_t) ((ty * width + tx) * 4)];
                const auto sa = s[3] * opacity;
                const auto keep = 1.0f - sa;
                d[0] = s[0] * opacity + d[0] * keep;
                d[1] = s[1] * opacity + d[1] * keep;
                d[2] = s[2] * opacity + d[2] * keep;
                d[3] = sa + d[3] * keep;
            }
    }

    // Stores the straight colour premultiplied, so a clear with alpha 0 leaves transparent black
    // whatever the colour.
    void Canvas::clear (const Rgba& colour)
    {
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            pixels[i] = colour.r * colour.a;
            pixels[i + 1] = colour.g * colour.a;
            pixels[i + 2] = colour.b * colour.a;
            pixels[i + 3] = colour.a;
        }
    }

    // Each channel is rounded to a byte, and in ARGB the colour bytes are capped at the alpha
    // byte. Separate rounding of the channels could otherwise let a colour byte exceed its alpha.
    juce::Image Canvas::toImage (bool withAlpha) const
    {
        juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true, juce::SoftwareImageType());
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto* p = &pixels[(size_t) ((y * width + x) * 4)];

                if (withAlpha)
                {
                    // JUCE keeps ARGB premultiplied, as the canvas does
                    const auto a = toByte (p[3]);
                    auto* out = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
                    out->setARGB (a, std::min (toByte (p[0]), a), std::min (toByte (p[1]), a), std::min (toByte (p[2]), a));
                }
                else
                {
                    // an opaque picture: whatever is not covered shows black
                    auto* out = reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y));
                    out->setARGB (255, toByte (p[0]), toByte (p[1]), toByte (p[2]));
                }
            }

        return image;
    }

    // A copy of the alpha channel, which can serve as a mask for shadows or glows of what is
    // already drawn.
    Mask Canvas::alphaMask() const
    {
        Mask mask (width, height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask.ref (x, y) = pixels[(size_t) ((y * width + x) * 4 + 3)];

        return mask;
    }

    // Lets JUCE Graphics draw onto a cleared ARGB image of the canvas size, then blends each pixel
    // that is not transparent onto the canvas through blendPixel. The drawing therefore keeps only
    // 8-bit precision.
    void drawWithGraphics (Canvas& canvas, const std::function<void (juce::Graphics&)>& drawing)
    {
        juce::Image image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            drawing (g);
        }

        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto c = data.getPixelColour (x, y);   // straight colour

                if (c.getAlpha() > 0)
                    canvas.blendPixel (x, y, { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha() }, 1.0f);
            }
    }

    // Hermite easing between the edges: from 0 to 1, x of 0.25 gives t 0.25 and 0.0625 * 2.5 =
    // 0.15625, while x of 0.5 gives 0.5.
    float smoothstep (float edge0, float edge1, float x)
    {
        const auto t = clamp01 ((x - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    // The period is kept at least 1 so that gradientDot never takes a remainder by zero.
    LoopingNoise::LoopingNoise (juce::uint32 s, int period) : seed (s), zPeriod (std::max (1, period)) {}

    float LoopingNoise::gradientDot (int ix, int iy, int iz, float dx, float dy, float dz) const
    {
        // Wraps negative lattice z into 0 to zPeriod - 1 as well: with period 4, -1 % 4 is -1,
        // plus 4 is 3. The lattice at z and z + zPeriod is therefore the same, and only z loops,
        // never x or y.
        const auto wrappedZ = ((iz % zPeriod) + zPeriod) % zPeriod;
        // Hashes seed and all three coordinates together, so the same inputs always pick the same
        // gradient and another seed gives another field.
        auto h = hash (seed ^ hash ((juce::uint32) ix * 0x9e3779b1U ^ hash ((juce::uint32) iy * 0x85ebca6bU ^ hash ((juce::uint32) wrappedZ * 0xc2b2ae35U))));

        // twelve edge directions of a cube, as classic gradient noise uses
        switch (h % 12)
        {
            case 0:  return  dx + dy;
            case 1:  return -dx + dy;
            case 2:  return  dx - dy;
            case 3:  return -dx - dy;
            case 4:  return  dx + dz;
            case 5:  return -dx + dz;
            case 6:  return  dx - dz;
            case 7:  return -dx - dz;
            case 8:  return  dy + dz;
            case 9:  return -dy + dz;
            case 10: return  dy - dz;
            default: return -dy - dz;
        }
    }

    // Blends the gradient contributions of the eight corners of the lattice cell, using faded
    // weights along each axis. At a lattice point every offset and weight is zero, so the noise
    // there is 0.
    float LoopingNoise::at (float x, float y, float z) const
    {
        const auto fx = std::floor (x), fy = std::floor (y), fz = std::floor (z);
        const auto ix = (int) fx, iy = (int) fy, iz = (int) fz;
        const auto dx = x - fx, dy = y - fy, dz = z - fz;
        const auto u = fade (dx), v = fade (dy), w = fade (dz);

        const auto c000 = gradientDot (ix, iy, iz, dx, dy, dz);
        const auto c100 = gradientDot (ix + 1, iy, iz, dx - 1, dy, dz);
        const auto c010 = gradientDot (ix, iy + 1, iz, dx, dy - 1, dz);
        const auto c110 = gradientDot (ix + 1, iy + 1, iz, dx - 1, dy - 1, dz);
        const auto c001 = gradientDot (ix, iy, iz + 1, dx, dy, dz - 1);
        const auto c101 = gradientDot (ix + 1, iy, iz + 1, dx - 1, dy, dz - 1);
        const auto c011 = gradientDot (ix, iy + 1, iz + 1, dx, dy - 1, dz - 1);
        const auto c111 = gradientDot (ix + 1, iy + 1, iz + 1, dx - 1, dy - 1, dz - 1);

        return lerp (lerp (lerp (c000, c100, u), lerp (c010, c110, u), v),
                     lerp (lerp (c001, c101, u), lerp (c011, c111, u), v), w);
    }

    // Each octave doubles the frequency and multiplies the amplitude by gain: three octaves at
    // gain 0.5 weigh 1, 0.5 and 0.25. The x and y offsets of each octave keep the octaves from
    // sharing a lattice. No octaves give 0.
    float LoopingNoise::fractal (float x, float y, float z, int octaves, float gain) const
    {
        float sum = 0, amplitude = 1, frequency = 1;

        for (int i = 0; i < octaves; ++i)
        {
            // every octave moves through z at the same pace, so fine detail changes no faster
            // than the broad shapes and all of them loop together; each octave's own shift
            // along z keeps them from all passing their lattice (where noise moves slowest) at
            // the same moment
            sum += amplitude * at (x * frequency + (float) i * 17.31f, y * frequency - (float) i * 9.73f, z + (float) i * 0.37f);
            amplitude *= gain;
            frequency *= 2.0f;
        }

        return sum;
    }
}
