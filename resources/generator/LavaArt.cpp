// The lava: molten rock seen through a round port in a dark metal plate. The molten surface
// is seeded noise that loops in time (its noise repeats after the last frame), so frame 15
// leads into frame 0 exactly as every frame leads into the next. The glow is a warm halo
// around the port; the editor lays it over the lava and fades it with the output level, so it
// leaves the port itself clear.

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
        constexpr int lavaFrames = MorvekFilmstrips::lava.frames;
        constexpr float portCentre = L::lavaFrame * 0.5f;
        constexpr float moltenRadius = 150.0f;
        constexpr float lipRadius = 156.0f;
        constexpr float bezelRadius = 174.0f;

        // how far the noise moves through time over the whole loop, in noise cells
        constexpr int loopCells = 2;

        const LoopingNoise& noise()
        {
            static const LoopingNoise n (0x6b3a91d5u, loopCells);
            return n;
        }

        const Ramp& moltenRamp()
        {
            static const Ramp ramp { {
                { 0.00f, Rgba::fromArgb (0xff0d0605) },
                { 0.22f, Rgba::fromArgb (0xff2a0b06) },
                { 0.40f, Rgba::fromArgb (0xff6e1407) },
                { 0.55f, Rgba::fromArgb (0xffc22c0b) },
                { 0.68f, Rgba::fromArgb (0xffff6414) },
                { 0.80f, Rgba::fromArgb (0xffffa02e) },
                { 0.90f, Rgba::fromArgb (0xffffd070) },
                { 1.00f, Rgba::fromArgb (0xfffff3d0) } } };
            return ramp;
        }

        /** Heat 0..1 of the molten surface at a point of the port (centred coordinates) at
            loop time 0..1. */
        float moltenHeat (float x, float y, float time)
        {
            const auto& n = noise();
            const auto z = time * (float) loopCells;
            const auto px = x / 150.0f, py = y / 150.0f;

            // the surface's currents: a warp of the coordinates that holds still, so the
            // molten shapes drift along it rather than jump
            const auto wx = n.fractal (px + 1.7f, py + 9.2f, 0.25f, 2);
            const auto wy = n.fractal (px + 8.3f, py + 2.8f, 0.5f, 2);
            const auto qx = px + 1.1f * wx, qy = py + 1.1f * wy;

            // crust plates (low) and molten pools (high)
            const auto pools = n.fractal (qx * 1.2f, qy * 1.2f, z, 3, 0.45f);
            // bright seams where plates part
            const auto seam = 1.0f - std::abs (n.fractal (qx * 2.2f + 4.1f, qy * 2.2f - 3.3f, z + 0.75f, 2, 0.4f));

            auto heat = 0.36f + 0.50f * pools;
            heat += 0.30f * std::pow (std::clamp (seam, 0.0f, 1.0f), 9.0f);

            // deeper and hotter towards the middle of the port
            const auto r = std::hypot (x, y) / moltenRadius;
            heat += 0.10f * (1.0f - r * r);
            return std::clamp (heat, 0.0f, 1.0f);
        }

        /** The metal plate with its port: the same in every frame. Drawn over the molten
            surface. */
        Canvas drawPortPlate()
        {
            const int size = L::lavaFrame;
            Canvas canvas (size, size);
            const auto c = portCentre;

            const auto bezel = ringMask (size, size, c, c, lipRadius - 0.5f, bezelRadius);
            // the plate's shadow falls outside it only: the port shows through the middle
            canvas.paint (subtracted (blurred (shifted (discMask (size, size, c, c, bezelRadius), 0, 3), 4.0f),
                                      discMask (size, size, c, c, bezelRadius)), black, 0.7f);

            // the bezel: dark metal, lit along its top, a chamfer towards the port
            canvas.paint (bezel, [c] (float x, float y) {
                const auto dx = x - c, dy = y - c;
                const auto d = std::hypot (dx, dy);
                const auto fromAbove = -dy / d;
                const auto across = (d - lipRadius) / (bezelRadius - lipRadius);   // 0 inner, 1 outer
                auto v = 0.13f + 0.05f * fromAbove;
                v += 0.10f * smoothstep (0.85f, 1.0f, across) * std::max (0.0f, fromAbove);   // outer rim light
                v += 0.12f * (1.0f - smoothstep (0.0f, 0.18f, across)) * std::max (0.0f, -fromAbove);   // inner chamfer catches light below
                const auto sheen = std::pow (std::abs (std::cos (2.0f * (std::atan2 (dy, dx) + 0.35f))), 8.0f);
                v += 0.02f * sheen;
                return Rgba { v * 0.97f, v * 0.99f, v * 1.02f, 1.0f };
            });

            // six countersunk screws around the bezel
            for (int i = 0; i < 6; ++i)
            {
                const auto angle = (float) i * (2.0f * pi / 6.0f) + pi / 6.0f;
                const auto p = onCircle (c, c, (lipRadius + bezelRadius) * 0.5f, angle);
                canvas.paint (discMask (size, size, p.x, p.y + 0.6f, 3.6f), Rgba::fromArgb (0xff3c4043), 0.8f);
                canvas.paint (discMask (size, size, p.x, p.y, 3.4f), Rgba::fromArgb (0xff0c0d0e));
                canvas.paint (discMask (size, size, p.x, p.y, 2.6f), [p] (float, float y) {
                    return mix (Rgba::fromArgb (0xff45494c), Rgba::fromArgb (0xff202325), std::clamp ((y - p.y + 2.6f) / 5.2f, 0.0f, 1.0f));
                });
                juce::Path slot;
                slot.addRectangle (-1.9f, -0.45f, 3.8f, 0.9f);
                slot.applyTransform (juce::AffineTransform::rotation (angle + 0.6f).translated (p.x, p.y));
                canvas.paint (fillMask (slot, size, size), Rgba::fromArgb (0xff0a0b0b), 0.9f);
            }

            // the port's lip: a dark ring the molten surface sits below
            canvas.paint (ringMask (size, size, c, c, moltenRadius - 0.5f, lipRadius), [c] (float x, float y) {
                const auto d = std::hypot (x - c, y - c);
                const auto depth = (d - moltenRadius) / (lipRadius - moltenRadius);
                return mix (Rgba::fromArgb (0xff050303), Rgba::fromArgb (0xff1b1d1f), depth);
            });
            return canvas;
        }

        juce::Image drawLavaFrame (const Canvas& plate, int frame)
        {
            const int size = L::lavaFrame;
            Canvas canvas (size, size);
            const auto time = (float) frame / (float) lavaFrames;
            const auto& ramp = moltenRamp();

            Mask surface = discMask (size, size, portCentre, portCentre, moltenRadius + 0.5f);
            canvas.paint (surface, [time, &ramp] (float x, float y) {
                const auto dx = x - portCentre, dy = y - portCentre;
                auto heat = moltenHeat (dx, dy, time);

                // the lip shades the rim of the pool, more along its top edge
                const auto r = std::hypot (dx, dy) / moltenRadius;
                const auto shade = smoothstep (0.80f, 1.0f, r) * (0.55f + 0.25f * std::max (0.0f, -dy / (r * moltenRadius + 1.0f)));
                heat *= 1.0f - 0.6f * shade;
                return ramp.at (heat);
            });

            canvas.draw (plate, 0, 0);

            // a faint reflection on the glass over the port, top left
            juce::Path reflection;
            reflection.addCentredArc (portCentre, portCentre, moltenRadius - 16.0f, moltenRadius - 16.0f, 0.0f, -1.45f, -0.35f, true);
            const juce::PathStrokeType band (10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            canvas.addLight (blurred (strokeMask (reflection, band, size, size), 4.0f), white, 0.10f);

            return canvas.toImage (true);
        }
    }

    juce::Image drawLavaStrip()
    {
        const auto plate = drawPortPlate();
        std::vector<juce::Image> frames;

        for (int i = 0; i < lavaFrames; ++i)
            frames.push_back (drawLavaFrame (plate, i));

        return stackFrames (frames);
    }

    juce::Image drawLavaGlow()
    {
        const int w = L::lavaGlowWidth, h = L::lavaGlowHeight;
        Canvas canvas (w, h);

        // the port's centre in the glow's own coordinates
        const auto cx = L::lavaFilmstrip.centreX() - (float) L::lavaGlow.x;
        const auto cy = L::lavaFilmstrip.centreY() - (float) L::lavaGlow.y;

        canvas.shade ([cx, cy, w, h] (float x, float y) {
            const auto d = std::hypot (x - cx, y - cy);
            // rises just outside the bezel and fades out before the picture's edges
            const auto inner = smoothstep (bezelRadius - 4.0f, bezelRadius + 10.0f, d);
            const auto edgeRoom = std::min ({ x, y, (float) w - x, (float) h - y });
            const auto outer = 1.0f - smoothstep (bezelRadius + 8.0f, bezelRadius + 64.0f, d);
            const auto fade = smoothstep (0.0f, 18.0f, edgeRoom);
            const auto strength = inner * outer * outer * fade;
            const auto colour = mix (orange, deepRed, smoothstep (bezelRadius, bezelRadius + 50.0f, d));
            return colour.withAlpha (0.55f * strength);
        });

        return canvas.toImage (true);
    }
}
