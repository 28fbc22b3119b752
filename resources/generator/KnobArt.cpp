// Knobs: a machined dark body lit softly from above, with a short shadow and a light pointer
// line; only the pointer turns from frame to frame. Arc rings: a dark track around a big knob
// that lights, amber to red, from the start of the sweep to the value (the Width ring from
// its middle outwards).

#include "ArtPieces.h"
#include "ArtStyle.h"

#include "resources/MorvekFilmstrips.h"

#include <cmath>

namespace art
{
    using namespace style;

    juce::Image stackFrames (const std::vector<juce::Image>& frames)
    {
        jassert (! frames.empty());
        const auto w = frames.front().getWidth();
        const auto h = frames.front().getHeight();
        const auto format = frames.front().getFormat();
        juce::Image strip (format, w, h * (int) frames.size(), true, juce::SoftwareImageType());
        juce::Image::BitmapData out (strip, juce::Image::BitmapData::writeOnly);

        for (size_t i = 0; i < frames.size(); ++i)
        {
            const juce::Image::BitmapData in (frames[i], juce::Image::BitmapData::readOnly);

            for (int y = 0; y < h; ++y)
                std::memcpy (out.getLinePointer ((int) i * h + y), in.getLinePointer (y), (size_t) (w * in.pixelStride));
        }

        return strip;
    }

    namespace
    {
        struct KnobLook
        {
            int frameSize;
            float cx, cy, radius;
            float pointerWidth;
            float shadowOffset, shadowBlur;
        };

        /** Brightness of the body at a point, 0..1, lit from above. d is the distance from the
            centre, (nx, ny) the unit direction from the centre. */
        float bodyLight (const KnobLook& k, float d, float nx, float ny)
        {
            const auto r = d / k.radius;
            const auto fromAbove = -ny;                 // 1 at the top, -1 at the bottom
            const auto skirtInner = 0.86f, faceEdge = 0.80f;

            if (r > skirtInner)
            {
                // the knurled side: darker, catching the light along its top
                auto v = 0.135f + 0.07f * fromAbove;
                v += 0.09f * smoothstep (0.93f, 1.0f, r) * std::max (0.0f, fromAbove);
                return v;
            }

            if (r > faceEdge)
            {
                // a polished chamfer between side and face
                const auto facing = std::max (0.0f, 0.85f * fromAbove - 0.35f * nx);
                return 0.16f + 0.30f * std::pow (facing, 1.6f) - 0.05f * std::max (0.0f, -fromAbove);
            }

            // the face: spun metal, a soft top light and a faint bow-tie sheen of the turning marks
            const auto angle = std::atan2 (ny, nx);
            const auto sheen = std::pow (std::abs (std::cos (2.0f * (angle + 0.35f))), 6.0f);
            const auto lightX = 0.0f, lightY = -0.42f;
            const auto fx = (nx * r / faceEdge) - lightX, fy = (ny * r / faceEdge) - lightY;
            const auto topLight = std::exp (-(fx * fx * 2.2f + fy * fy * 5.0f));
            auto v = 0.150f + 0.030f * sheen * (0.6f + 0.4f * r) + 0.060f * topLight;
            v -= 0.03f * smoothstep (0.55f, 0.80f, r) * std::max (0.0f, -fromAbove);   // lower rim falls into shade
            return v;
        }

        /** The body without its pointer: shadow, side, chamfer and face, 4 x 4 samples a pixel. */
        Canvas drawKnobBody (const KnobLook& k)
        {
            Canvas canvas (k.frameSize, k.frameSize);

            // a short soft shadow below, and a tight contact shadow
            const auto body = discMask (k.frameSize, k.frameSize, k.cx, k.cy, k.radius);
            canvas.paint (blurred (shifted (body, 0, (int) k.shadowOffset), k.shadowBlur), black, 0.62f);
            canvas.paint (blurred (shifted (body, 0, 1), 1.2f), black, 0.55f);

            constexpr int samples = 4;

            for (int py = 0; py < k.frameSize; ++py)
                for (int px = 0; px < k.frameSize; ++px)
                {
                    float sum = 0, covered = 0;

                    for (int sy = 0; sy < samples; ++sy)
                        for (int sx = 0; sx < samples; ++sx)
                        {
                            const auto x = (float) px + ((float) sx + 0.5f) / samples - k.cx;
                            const auto y = (float) py + ((float) sy + 0.5f) / samples - k.cy;
                            const auto d = std::hypot (x, y);

                            if (d > k.radius)
                                continue;

                            const auto nx = d > 0 ? x / d : 0.0f, ny = d > 0 ? y / d : 0.0f;
                            sum += bodyLight (k, d, nx, ny);
                            covered += 1.0f;
                        }

                    if (covered > 0)
                    {
                        const auto v = sum / covered;
                        canvas.blendPixel (px, py, { v * 0.97f, v * 0.99f, v * 1.02f, 1.0f }, covered / (samples * samples));
                    }
                }

            // a hairline of shade where the chamfer meets the side
            canvas.paint (ringMask (k.frameSize, k.frameSize, k.cx, k.cy, k.radius * 0.855f - 0.5f, k.radius * 0.865f), black, 0.35f);
            return canvas;
        }

        void drawPointer (Canvas& canvas, const KnobLook& k, float angle)
        {
            const auto inner = onCircle (k.cx, k.cy, k.radius * 0.30f, angle);
            const auto outer = onCircle (k.cx, k.cy, k.radius * 0.74f, angle);
            juce::Path line;
            line.startNewSubPath (inner);
            line.lineTo (outer);

            const juce::PathStrokeType stroke (k.pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            const auto shape = strokeMask (line, stroke, k.frameSize, k.frameSize);

            // a dark seat under the line keeps it readable over the lit top of the face
            const juce::PathStrokeType seat (k.pointerWidth + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            canvas.paint (blurred (strokeMask (line, seat, k.frameSize, k.frameSize), 0.6f), black, 0.55f);
            canvas.paint (shape, Rgba::fromArgb (0xffeeeeee));
        }

        juce::Image drawKnobStrip (const KnobLook& look, int frames)
        {
            const auto body = drawKnobBody (look);
            std::vector<juce::Image> images;

            for (int i = 0; i < frames; ++i)
            {
                Canvas frame (look.frameSize, look.frameSize);
                frame.draw (body, 0, 0);
                drawPointer (frame, look, angleForPosition ((float) i / (float) (frames - 1)));
                images.push_back (frame.toImage (true));
            }

            return stackFrames (images);
        }

        // ---- arc rings

        juce::Path arcPath (float from, float to)
        {
            juce::Path path;
            path.addCentredArc (ringCentre, ringCentre, ringRadius, ringRadius, 0.0f, from, to, true);
            return path;
        }

        /** The unlit track and its sunken edge, the same in every frame. */
        Canvas drawRingTrack()
        {
            const int size = MorvekEditorLayout::knobArcFrame;
            Canvas canvas (size, size);
            const auto track = arcPath (sweepStart, sweepEnd);

            const juce::PathStrokeType rim (ringTrackWidth + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            const juce::PathStrokeType inside (ringTrackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

            // light catching the lower lip of the groove, then the groove itself
            canvas.paint (shifted (strokeMask (track, rim, size, size), 0, 1), Rgba::fromArgb (0xff34383a), 0.8f);
            canvas.paint (strokeMask (track, rim, size, size), Rgba::fromArgb (0xff08090a));
            canvas.paint (strokeMask (track, inside, size, size), groove);
            return canvas;
        }

        /** The lit part of a ring between two angles; heatAt gives the colour at an angle. */
        void drawLitArc (Canvas& canvas, float from, float to, const std::function<float (float angle)>& heatAt)
        {
            if (std::abs (to - from) < 1.0e-4f)
                return;

            const int size = canvas.getWidth();
            const auto arc = arcPath (std::min (from, to), std::max (from, to));
            const juce::PathStrokeType lit (ringLitWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
            const auto shape = strokeMask (arc, lit, size, size);

            const auto colourAt = [heatAt] (float x, float y)
            {
                const auto angle = std::atan2 (x - ringCentre, ringCentre - y);
                return heat (heatAt (angle));
            };

            // the glow first, spilling softly out of the groove
            canvas.addLight (blurred (shape, 4.0f), colourAt, 0.55f);
            canvas.paint (shape, colourAt);
            // a hot core along the middle of the lit line
            const juce::PathStrokeType core (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
            canvas.addLight (strokeMask (arc, core, size, size), amberPale, 0.35f);
        }

        juce::Image drawRingStrip (bool fromMiddle)
        {
            const auto track = drawRingTrack();
            const int size = MorvekEditorLayout::knobArcFrame;
            const int frames = fromMiddle ? MorvekFilmstrips::widthKnobArc.frames : MorvekFilmstrips::knobArc.frames;
            std::vector<juce::Image> images;

            for (int i = 0; i < frames; ++i)
            {
                Canvas frame (size, size);
                frame.draw (track, 0, 0);
                const auto position = (float) i / (float) (frames - 1);

                if (fromMiddle)
                {
                    // dark at the middle, lighting towards either end; hotter further out
                    drawLitArc (frame, angleForPosition (0.5f), angleForPosition (position),
                                [] (float angle) { return std::abs (angle) / sweepEnd; });
                }
                else
                {
                    drawLitArc (frame, sweepStart, angleForPosition (position),
                                [] (float angle) { return (angle - sweepStart) / (sweepEnd - sweepStart); });
                }

                images.push_back (frame.toImage (true));
            }

            return stackFrames (images);
        }
    }

    juce::Image drawBigKnobStrip()
    {
        return drawKnobStrip ({ MorvekEditorLayout::bigKnobFrame, bigKnobCentreX, bigKnobCentreY, bigKnobRadius, 3.4f, 4.0f, 3.5f }, MorvekFilmstrips::bigKnob.frames);
    }

    juce::Image drawSmallKnobStrip()
    {
        const auto c = MorvekEditorLayout::smallKnobFrame * 0.5f;
        return drawKnobStrip ({ MorvekEditorLayout::smallKnobFrame, c, c, smallKnobRadius, 2.8f, 3.0f, 2.8f }, MorvekFilmstrips::smallKnob.frames);
    }

    juce::Image drawInOutKnobStrip()
    {
        const auto c = MorvekEditorLayout::inOutKnobFrame * 0.5f;
        return drawKnobStrip ({ MorvekEditorLayout::inOutKnobFrame, c, c, inOutKnobRadius, 2.4f, 2.0f, 2.0f }, MorvekFilmstrips::inOutKnob.frames);
    }

    juce::Image drawKnobRingStrip() { return drawRingStrip (false); }
    juce::Image drawWidthRingStrip() { return drawRingStrip (true); }
}
