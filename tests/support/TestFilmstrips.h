#pragma once

// Filmstrips made in the test: a vertical strip of solid frames whose red channel is the frame
// index, registered with the shared image loader the way the editor registers its own.

#include "ui/widgets/QBXImageLoader.h"

#include <functional>
#include <map>
#include <memory>

/** The frame index a pixel of a test strip shows, -1 for a pixel nothing was drawn on. */
inline int frameShownAt (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);
    return c.getAlpha() == 0 ? -1 : (int) c.getRed();
}

inline juce::Colour testFrameColour (int index)
{
    return juce::Colour ((juce::uint8) index, (juce::uint8) (255 - index), (juce::uint8) 0x40);
}

/** Registers a strip under key, as a PNG made once per process. Like embedded data, the PNG
    bytes live to the end of the process: the loader keeps only their address. A loader built
    again (as one test does) is given the strip again. */
inline const juce::String& registerStripOnce (const juce::String& key, const std::function<juce::Image()>& makeStrip)
{
    static std::map<juce::String, std::unique_ptr<juce::MemoryBlock>> registered;

    if (registered.count (key) == 0)
    {
        auto png = std::make_unique<juce::MemoryBlock>();
        juce::MemoryOutputStream out (*png, false);
        juce::PNGImageFormat().writeImageToStream (makeStrip(), out);
        out.flush();
        registered[key] = std::move (png);
    }

    auto* loader = juce::QBXImageLoader::getInstance();
    const auto& png = *registered.find (key)->second;

    if (loader->getImage (key, {}).isNull())
        loader->addImage (key, png.getData(), (int) png.getSize());

    return registered.find (key)->first;
}

/** Registers (once per key) a strip of frames of w x h, frame i in testFrameColour (i), with
    extraRows left over below the last frame in white. */
inline const juce::String& registerTestStrip (const juce::String& key, int frames, int w, int h, int extraRows = 0)
{
    return registerStripOnce (key, [=]
    {
        juce::Image strip (juce::Image::ARGB, w, frames * h + extraRows, true);

        for (int i = 0; i < frames; ++i)
            strip.clear ({ 0, i * h, w, h }, testFrameColour (i));

        strip.clear ({ 0, frames * h, w, extraRows }, juce::Colours::white);
        return strip;
    });
}

/** Frames in the strip of registerBarStrip. */
inline constexpr int barStripFrames = 5;

/** Registers (once per key) a strip of frames of w x h drawn by drawFrame (g, index) on a
    clear frame, for frames that differ only in part. */
inline const juce::String& registerDrawnStrip (const juce::String& key, int frames, int w, int h,
                                               const std::function<void (juce::Graphics&, int)>& drawFrame)
{
    return registerStripOnce (key, [=]
    {
        juce::Image strip (juce::Image::ARGB, w, frames * h, true);

        for (int i = 0; i < frames; ++i)
        {
            juce::Graphics g (strip);
            g.setOrigin (0, i * h);
            g.reduceClipRegion (0, 0, w, h);
            drawFrame (g, i);
        }

        return strip;
    });
}

/** A PNG of one image, kept to the end of the process, for look-and-feels that decode their
    thumb from embedded data. */
inline std::pair<const void*, int> testPng (const juce::Image& image)
{
    static std::vector<std::unique_ptr<juce::MemoryBlock>> kept;
    auto png = std::make_unique<juce::MemoryBlock>();
    juce::MemoryOutputStream out (*png, false);
    juce::PNGImageFormat().writeImageToStream (image, out);
    out.flush();
    kept.push_back (std::move (png));
    return { kept.back()->getData(), (int) kept.back()->getSize() };
}

/** Registers (once) meter-like frames of 20 x 40: a dark bar in columns 6 to 13, frame i lit
    orange in its bottom 8 i rows, so two frames differ only in the bar's rows between them. */
inline const juce::String& registerBarStrip()
{
    return registerDrawnStrip ("TEST_BAR_STRIP", barStripFrames, 20, 40, [] (juce::Graphics& g, int frame)
    {
        g.setColour (juce::Colours::darkgrey);
        g.fillRect (6, 0, 8, 40);
        g.setColour (juce::Colours::orange);
        g.fillRect (6, 40 - 8 * frame, 8, 8 * frame);
    });
}
