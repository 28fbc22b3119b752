// Sliders, switches and power buttons: a slot for the frequency sliders, the slider thumb,
// the lit bar of the filter sliders, the two slide switches and the stage and main power
// buttons. Lit states take the warm accent; unlit ones stay in the greys.

#include "ArtPieces.h"
#include "ArtStyle.h"
#include "ArtShared.h"

#include <cmath>

namespace art
{
    using namespace style;
    namespace L = MorvekEditorLayout;

    namespace
    {
        juce::Path pill (float x, float y, float w, float h)
        {
            juce::Path path;
            path.addRoundedRectangle (x, y, w, h, std::min (w, h) * 0.5f);
            return path;
        }

        /** A sunken pill: a light lip below, a dark edge and a dark floor. */
        void drawSunkenPill (Canvas& canvas, float x, float y, float w, float h, const Rgba& floor)
        {
            const int cw = canvas.getWidth(), ch = canvas.getHeight();
            canvas.paint (shifted (fillMask (pill (x, y, w, h), cw, ch), 0, 1), Rgba::fromArgb (0xff30343a), 0.7f);
            canvas.paint (fillMask (pill (x, y, w, h), cw, ch), Rgba::fromArgb (0xff060707));
            canvas.paint (fillMask (pill (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f), cw, ch), [floor, y, h] (float, float py) {
                // the top wall throws shade onto the floor
                return floor.darker (0.45f * (1.0f - smoothstep (y, y + h * 0.6f, py)));
            });
        }

        /** A small raised metal cap: the thumb of switches and sliders. */
        void drawCap (Canvas& canvas, const juce::Path& shape, float top, float bottom, float brightness)
        {
            const int cw = canvas.getWidth(), ch = canvas.getHeight();
            canvas.paint (blurred (shifted (fillMask (shape, cw, ch), 0, 1), 0.7f), black, 0.6f);
            canvas.paint (fillMask (shape, cw, ch), [top, bottom, brightness] (float, float y) {
                const auto t = std::clamp ((y - top) / std::max (1.0f, bottom - top), 0.0f, 1.0f);
                const auto v = brightness * (1.0f - 0.32f * t);
                return Rgba { v * 0.98f, v * 0.99f, v, 1.0f };
            });
            // a crisp light edge along the top
            const auto inner = fillMask (shape, cw, ch);
            canvas.addLight (subtracted (inner, shifted (inner, 0, 1)), white, 0.25f);
        }

        /** The power symbol: an open ring and a stem. */
        juce::Path powerSymbol (float cx, float cy, float radius)
        {
            juce::Path path;
            path.addCentredArc (cx, cy, radius, radius, 0.0f, 0.62f, 2.0f * pi - 0.62f, true);
            path.startNewSubPath (cx, cy - radius - 0.9f);
            path.lineTo (cx, cy - radius * 0.15f);
            return path;
        }
    }

    Canvas drawFrequencySlotCanvas()
    {
        const int w = L::frequencySlotWidth, h = L::frequencySlotHeight;
        Canvas canvas (w, h);
        drawSunkenPill (canvas, 0.5f, 0.5f, (float) w - 1.0f, (float) h - 2.0f, Rgba::fromArgb (0xff121416));

        // a fine groove along the middle with small end stops
        juce::Path line;
        line.startNewSubPath (9.0f, (float) h * 0.5f - 0.5f);
        line.lineTo ((float) w - 9.0f, (float) h * 0.5f - 0.5f);
        canvas.paint (strokeMask (line, juce::PathStrokeType (2.0f), w, h), Rgba::fromArgb (0xff050606));
        canvas.paint (shifted (strokeMask (line, juce::PathStrokeType (1.0f), w, h), 0, 1), Rgba::fromArgb (0xff2a2e31), 0.8f);
        return canvas;
    }

    juce::Image drawFrequencySlot() { return drawFrequencySlotCanvas().toImage (true); }

    juce::Image drawSliderThumb()
    {
        Canvas canvas (10, 20);
        const auto shape = [] { juce::Path p; p.addRoundedRectangle (0.5f, 0.5f, 9.0f, 18.5f, 2.5f); return p; }();
        drawCap (canvas, shape, 0.5f, 19.0f, 0.80f);
        // dark outline for contrast over the lit bar, and a grip line across the middle
        canvas.paint (strokeMask (shape, juce::PathStrokeType (1.0f), 10, 20), black, 0.55f);
        juce::Path grip;
        grip.startNewSubPath (2.5f, 9.75f);
        grip.lineTo (7.5f, 9.75f);
        canvas.paint (strokeMask (grip, juce::PathStrokeType (1.0f), 10, 20), Rgba::fromArgb (0xff3a3d40));
        return canvas.toImage (true);
    }

    juce::Image drawHorizontalBar()
    {
        // the lit fill between or beside the thumbs; drawn stretched and cut anywhere along
        // its length, so it is the same all along
        const int w = 230, h = 40;
        Canvas canvas (w, h);
        canvas.shade ([h] (float, float y) {
            const auto d = std::abs (y - (float) h * 0.5f);
            if (d <= 2.0f)
                return mix (amberPale, amber, d / 2.0f);
            const auto glow = std::exp (-(d - 2.0f) * (d - 2.0f) / 5.0f);
            return orange.withAlpha (0.45f * glow);
        });
        return canvas.toImage (true);
    }

    namespace
    {
        /** A slide switch in a sunken pill: the cap at one end, lit warm at the other. */
        juce::Image drawSlideSwitch (int w, int h, bool vertical, bool on, bool capAtEnd)
        {
            Canvas canvas (w, h);
            drawSunkenPill (canvas, 0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f,
                            on ? mix (deepRed, orange, 0.25f).darker (0.35f) : Rgba::fromArgb (0xff101213));

            if (on)
                canvas.addLight (blurred (fillMask (pill (2.0f, 2.0f, (float) w - 4.0f, (float) h - 4.0f), w, h), 1.0f), amber, 0.30f);

            const auto length = vertical ? (float) h : (float) w;
            const auto capStart = capAtEnd ? length - 13.0f : 2.0f;
            const auto cap = vertical ? pill (2.0f, capStart, (float) w - 4.0f, 11.0f)
                                      : pill (capStart, 2.0f, 11.0f, (float) h - 4.0f);
            const auto capTop = vertical ? capStart : 2.0f;
            const auto capBottom = vertical ? capStart + 11.0f : (float) h - 2.0f;
            drawCap (canvas, cap, capTop, capBottom, on ? 0.85f : 0.55f);
            return canvas.toImage (true);
        }
    }

    juce::Image drawHorizontalSwitchStrip()
    {
        // frame 0 off (cap left), frame 1 on (cap right, lit)
        const int w = L::switchFrameWidth, h = L::switchFrameHeight;
        return stackFrames ({ drawSlideSwitch (w, h, false, false, false), drawSlideSwitch (w, h, false, true, true) });
    }

    juce::Image drawVerticalSwitchStrip()
    {
        // the editor runs this strip inverted: frame 0 shows "on" (cap up, lit), frame 1 "off"
        const int w = L::verticalSwitchFrameWidth, h = L::verticalSwitchFrameHeight;
        return stackFrames ({ drawSlideSwitch (w, h, true, true, false), drawSlideSwitch (w, h, true, false, true) });
    }

    juce::Image drawStageSwitch (bool on)
    {
        const int w = L::stageSwitchWidth, h = L::stageSwitchHeight;
        Canvas canvas (w, h);
        const auto cx = (float) w * 0.5f, cy = (float) h * 0.5f;
        const auto symbol = strokeMask (powerSymbol (cx, cy + 0.3f, 4.2f),
                                        juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), w, h);

        if (on)
        {
            canvas.addLight (blurred (symbol, 1.6f), orange, 0.9f);
            canvas.paint (symbol, amber);
        }
        else
        {
            canvas.paint (symbol, grey59);
        }

        return canvas.toImage (true);
    }

    juce::Image drawPowerButton (bool on)
    {
        const int w = 27, h = 28;
        Canvas canvas (w, h);
        const auto cx = 13.5f, cy = 13.5f, r = 11.5f;

        canvas.paint (blurred (shifted (discMask (w, h, cx, cy, r), 0, 1), 1.4f), black, 0.7f);
        canvas.paint (discMask (w, h, cx, cy, r), [cy, r] (float, float y) {
            const auto t = (y - (cy - r)) / (2.0f * r);
            return mix (Rgba::fromArgb (0xff33373a), Rgba::fromArgb (0xff1b1d1f), t);
        });
        canvas.paint (discMask (w, h, cx, cy, r - 1.5f), [cy, r] (float, float y) {
            const auto t = (y - (cy - r)) / (2.0f * r);
            return mix (Rgba::fromArgb (0xff222527), Rgba::fromArgb (0xff2a2d30), t);
        });

        const auto symbol = strokeMask (powerSymbol (cx, cy + 0.4f, 5.2f),
                                        juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), w, h);

        if (on)
        {
            canvas.addLight (blurred (symbol, 2.0f), orange, 0.9f);
            canvas.paint (symbol, amberPale);
            // a lit ring around the button's edge
            canvas.addLight (ringMask (w, h, cx, cy, r - 1.2f, r - 0.2f), amber, 0.55f);
        }
        else
        {
            canvas.paint (symbol, grey74);
        }

        return canvas.toImage (true);
    }
}
