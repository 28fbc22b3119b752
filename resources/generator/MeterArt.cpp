// Level meters and clip lights. A meter frame shows a dark slot lit from the bottom up to the
// frame's position; the lit top lines up with the dB marks beside the meter, because the
// position of each mark (where the level map puts that level) is pinned to the mark's row.

#include "ArtPieces.h"
#include "ArtStyle.h"

#include "resources/MorvekFilmstrips.h"

#include <cmath>

namespace art
{
    using namespace style;
    namespace L = MorvekEditorLayout;

    namespace
    {
        constexpr float barCentreX = L::meterFrameWidth * 0.5f;
        constexpr float barWidth = 8.0f;
        constexpr float slotWidth = 12.0f;

        /** Row (in the meter frame) of a mark's middle: the marks column and the meter share
            the canvas, and a mark's text sits in the middle of its row. */
        float markRow (int mark)
        {
            return (float) (L::inputMeterLabels.y - L::inputMeter.y + L::meterMarkTops[mark]) + (float) L::meterMarkHeight * 0.5f;
        }

        /** Row of the lit top for a meter position 0..1: straight between neighbouring marks. */
        float rowForPosition (float position)
        {
            for (int i = 1; i < L::meterMarkCount; ++i)
            {
                const auto upper = L::meterMarkPositions[i - 1], lower = L::meterMarkPositions[i];

                if (position >= lower)
                {
                    const auto t = (position - lower) / (upper - lower);
                    return markRow (i) + (markRow (i - 1) - markRow (i)) * t;
                }
            }

            return markRow (L::meterMarkCount - 1);
        }

        /** Colour of the lit bar at a row: cool light grey, turning amber above -10 dB and red
            at the top. */
        Rgba meterColourAt (float row)
        {
            const auto bottom = markRow (6), minus10 = markRow (2), minus5 = markRow (1), top = markRow (0);
            const auto lowGrey = Rgba::fromArgb (0xff80878b), highGrey = Rgba::fromArgb (0xffc9ced1);

            if (row >= minus10)
                return mix (lowGrey, highGrey, (bottom - row) / (bottom - minus10));

            if (row >= minus5)
                return mix (highGrey, amber, (minus10 - row) / (minus10 - minus5));

            return mix (amber, red, std::min (1.0f, (minus5 - row) / (minus5 - top)));
        }

        Canvas drawMeterSlot()
        {
            const int w = L::meterFrameWidth, h = L::meterFrameHeight;
            Canvas canvas (w, h);
            const auto top = markRow (0) - 5.0f, bottom = markRow (6) + 5.0f;

            juce::Path outer, inner;
            outer.addRoundedRectangle (barCentreX - slotWidth * 0.5f - 1.0f, top - 1.0f, slotWidth + 2.0f, bottom - top + 2.0f, 4.0f);
            inner.addRoundedRectangle (barCentreX - slotWidth * 0.5f, top, slotWidth, bottom - top, 3.0f);

            // a lip of light below the slot, the slot's edge, and its dark floor
            canvas.paint (shifted (fillMask (outer, w, h), 0, 1), Rgba::fromArgb (0xff303436), 0.9f);
            canvas.paint (fillMask (outer, w, h), Rgba::fromArgb (0xff070808));
            canvas.paint (fillMask (inner, w, h), [] (float x, float) {
                // darker along the left wall, where the slot's edge throws its shade
                const auto across = (x - (barCentreX - slotWidth * 0.5f)) / slotWidth;
                return mix (Rgba::fromArgb (0xff08090a), Rgba::fromArgb (0xff111314), smoothstep (0.0f, 0.6f, across));
            });
            return canvas;
        }

        juce::Image drawMeterFrame (const Canvas& slot, float position)
        {
            const int w = L::meterFrameWidth, h = L::meterFrameHeight;
            Canvas canvas (w, h);
            canvas.draw (slot, 0, 0);

            const auto bottomRow = rowForPosition (0.0f);
            const auto topRow = rowForPosition (position);

            if (bottomRow - topRow > 0.0f)
            {
                // the lit bar with a fractional top edge, so every step of the position shows
                Mask bar (w, h);
                const auto left = barCentreX - barWidth * 0.5f, right = barCentreX + barWidth * 0.5f;

                for (int y = 0; y < h; ++y)
                {
                    const auto rowCover = std::clamp (std::min ((float) y + 1.0f, bottomRow) - std::max ((float) y, topRow), 0.0f, 1.0f);

                    for (int x = 0; x < w; ++x)
                    {
                        const auto colCover = std::clamp (std::min ((float) x + 1.0f, right) - std::max ((float) x, left), 0.0f, 1.0f);
                        bar.ref (x, y) = rowCover * colCover;
                    }
                }

                canvas.addLight (blurred (bar, 3.0f), [] (float, float y) { return meterColourAt (y); }, 0.30f);
                canvas.paint (bar, [] (float, float y) { return meterColourAt (y); });

                // the leading edge a touch brighter
                Mask edge (w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        edge.ref (x, y) = bar.at (x, y) * std::clamp (1.0f - ((float) y + 0.5f - topRow) / 2.0f, 0.0f, 1.0f);
                canvas.addLight (edge, white, 0.25f);
            }

            return canvas.toImage (true);
        }

        void drawLens (Canvas& canvas, float cx, float cy, bool lit)
        {
            const int size = canvas.getWidth();
            const auto bezel = discMask (size, size, cx, cy, 10.0f);
            const auto lens = discMask (size, size, cx, cy, 7.5f);

            canvas.paint (blurred (shifted (bezel, 0, 1), 1.5f), black, 0.6f);
            canvas.paint (bezel, [cy] (float, float y) {
                const auto fromAbove = (cy - y) / 10.0f;
                return mix (Rgba::fromArgb (0xff1f2224), Rgba::fromArgb (0xff3a3e41), 0.5f + 0.5f * fromAbove);
            });
            canvas.paint (ringMask (size, size, cx, cy, 7.5f, 8.6f), black, 0.8f);

            if (lit)
            {
                canvas.addLight (blurred (discMask (size, size, cx, cy, 9.0f), 4.0f), red, 0.9f);
                canvas.paint (lens, [cx, cy] (float x, float y) {
                    const auto r = std::hypot (x - cx, y - cy + 1.5f) / 7.5f;
                    static const Ramp ramp { { { 0.0f, Rgba::fromArgb (0xffffe2b8) }, { 0.3f, Rgba::fromArgb (0xffff8a3a) },
                                               { 0.65f, red }, { 1.0f, deepRed } } };
                    return ramp.at (r);
                });
            }
            else
            {
                canvas.paint (lens, [cx, cy] (float x, float y) {
                    const auto r = std::hypot (x - cx, y - cy) / 7.5f;
                    return mix (Rgba::fromArgb (0xff3a1712), Rgba::fromArgb (0xff1a0b09), r);
                });
            }

            // the glass catching the light at its top
            juce::Path glint;
            glint.addEllipse (cx - 4.5f, cy - 6.2f, 9.0f, 5.0f);
            canvas.paint (blurred (fillMask (glint, size, size), 0.8f), white, lit ? 0.35f : 0.12f);
        }
    }

    juce::Image drawMeterStrip()
    {
        const auto slot = drawMeterSlot();
        std::vector<juce::Image> frames;

        constexpr int count = MorvekFilmstrips::meter.frames;

        for (int i = 0; i < count; ++i)
            frames.push_back (drawMeterFrame (slot, (float) i / (float) (count - 1)));

        return stackFrames (frames);
    }

    juce::Image drawClipLight (bool lit)
    {
        Canvas canvas (L::clipLightSize, L::clipLightSize);
        drawLens (canvas, L::clipLightSize * 0.5f, L::clipLightSize * 0.5f, lit);
        return canvas.toImage (true);
    }
}
