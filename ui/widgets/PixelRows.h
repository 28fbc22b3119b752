#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QBX
{

/** The two per-row operations that most of the editor's drawing comes down to, done to the
    same bits as JUCE's own pixel operations but several pixels at a time: JUCE's software
    renderer calls PixelARGB::blend once per pixel through run-time strides, and at a large
    window the pictures' rows are most of what an open editor costs. Each is exactly a loop
    of the JUCE call it names. The rows must not overlap. Any thread; no state. */
struct PixelRows
{
    /** dest[i].blend (src[i], extraAlpha) for each of the n pixels: a premultiplied picture over
        premultiplied pixels at an opacity of extraAlpha / 256 (extraAlpha at most 256, where
        it is dest[i].blend (src[i])). */
    static void blend (juce::PixelARGB* dest, const juce::PixelARGB* src, int n, juce::uint32 extraAlpha) noexcept;

    /** dest[i].set (src[i]) for each of the n pixels: opaque pixels copied, alpha made 255. */
    static void copy (juce::PixelARGB* dest, const juce::PixelRGB* src, int n) noexcept;
};

} // namespace QBX
