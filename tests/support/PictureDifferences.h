#pragma once

// Where a picture differs from its reference, pixel by pixel within a tolerance, gathered into
// named regions: a failure says which part of the picture changed, not only where.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

struct RegionDifference
{
    juce::String name;
    int pixels = 0;                 // how many pixels differ
    int largest = 0;                // the largest difference of a channel, 0..255
    juce::Rectangle<int> area;      // the smallest rectangle around them
};

/** The largest difference between the red, green and blue of two colours (alpha is not
    compared: the pictures are opaque). */
inline int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

/** Calls f (x, y, difference) for every pixel of two pictures of one size. */
template <typename Function>
void forEachPixelDifference (const juce::Image& picture, const juce::Image& reference, Function&& f)
{
    jassert (picture.getBounds() == reference.getBounds());
    const juce::Image::BitmapData a (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (reference, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            f (x, y, channelDifference (a.getPixelColour (x, y), b.getPixelColour (x, y)));
}

/** The pixels that differ by more than the tolerance, gathered by the name that nameOf gives
    each of them; the region with the most pixels first. */
inline std::vector<RegionDifference> differingRegions (const juce::Image& picture, const juce::Image& reference,
                                                       int tolerance,
                                                       const std::function<juce::String (juce::Point<int>)>& nameOf)
{
    std::map<juce::String, RegionDifference> byName;

    forEachPixelDifference (picture, reference, [&] (int x, int y, int difference)
    {
        if (difference <= tolerance)
            return;

        const juce::Rectangle<int> pixel (x, y, 1, 1);
        const auto name = nameOf (pixel.getPosition());
        auto& region = byName[name];
        region.name = name;
        region.area = region.pixels == 0 ? pixel : region.area.getUnion (pixel);
        region.largest = juce::jmax (region.largest, difference);
        ++region.pixels;
    });

    std::vector<RegionDifference> regions;

    for (auto& [name, region] : byName)
        regions.push_back (region);

    std::stable_sort (regions.begin(), regions.end(), [] (const auto& a, const auto& b) { return a.pixels > b.pixels; });
    return regions;
}

/** "punch knob: 412 pixels by up to 180 in (101, 141, 148 x 139); ..." */
inline juce::String describe (const std::vector<RegionDifference>& regions)
{
    juce::StringArray parts;

    for (const auto& r : regions)
        parts.add (r.name + ": " + juce::String (r.pixels) + " pixels by up to " + juce::String (r.largest) + " in ("
                   + juce::String (r.area.getX()) + ", " + juce::String (r.area.getY()) + ", "
                   + juce::String (r.area.getWidth()) + " x " + juce::String (r.area.getHeight()) + ")");

    return parts.joinIntoString ("; ");
}

/** The picture faded to grey, with every pixel that differs by more than the tolerance in red:
    for a person to see at a glance what changed. */
inline juce::Image markedDifferences (const juce::Image& picture, const juce::Image& reference, int tolerance)
{
    // a copy: converting a picture already in ARGB hands back the picture itself
    auto marked = picture.convertedToFormat (juce::Image::ARGB).createCopy();
    marked.desaturate();
    marked.multiplyAllAlphas (0.4f);

    juce::Image result (juce::Image::ARGB, marked.getWidth(), marked.getHeight(), true);
    {
        juce::Graphics g (result);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (marked, 0, 0);
    }

    forEachPixelDifference (picture, reference, [&] (int x, int y, int difference)
    {
        if (difference > tolerance)
            result.setPixelAt (x, y, juce::Colours::red);
    });

    return result;
}

/** Where two pictures of one size first differ in any channel, alpha included, or "" when
    they are the same; in the pixels of the edges given, a difference of two levels passes. */
inline juce::String firstDifference (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& edges = {})
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = a.getPixelAt (x, y), pb = b.getPixelAt (x, y);
            const auto largest = juce::jmax (std::abs (pa.getRed() - pb.getRed()), std::abs (pa.getGreen() - pb.getGreen()),
                                             std::abs (pa.getBlue() - pb.getBlue()), std::abs (pa.getAlpha() - pb.getAlpha()));

            if (largest > (edges.containsPoint ({ x, y }) ? 2 : 0))
                return juce::String (x) + ", " + juce::String (y) + ": " + pa.toDisplayString (true) + " against " + pb.toDisplayString (true);
        }

    return {};
}
