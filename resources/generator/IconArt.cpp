// Header and preset-bar icons, drawn as strokes on transparent ground. A button's three states
// step up in brightness (idle, hover) and its click state takes the warm accent, so each
// state reads apart at a glance.

#include "ArtPieces.h"
#include "ArtStyle.h"

#include <cmath>

namespace art
{
    using namespace style;

    namespace
    {
        // State 0 takes grey74 and state 1 greyC8; every other value, 2 or any number out of
        // range, falls through to amber.
        Rgba stateColour (int state)
        {
            switch (state)
            {
                case 0:  return grey74;
                case 1:  return greyC8;
                default: return amber;
            }
        }

        // Curved joins and rounded caps, so the corners and the open ends of each icon stroke come
        // out round.
        juce::PathStrokeType line (float width)
        {
            return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
        }

        // Builds one coverage mask from the strokes, plus any filled shapes, then lays an optional
        // blurred glow under it and paints the mask in a single colour. An empty fills path and a
        // glow of zero give a plain stroked icon.
        juce::Image iconImage (int w, int h, const juce::Path& strokes, float strokeWidth, const Rgba& colour,
                               const juce::Path& fills = {}, float glow = 0.0f)
        {
            Canvas canvas (w, h);
            auto shape = strokeMask (strokes, line (strokeWidth), w, h);

            // Both masks are built at the same w × h, so index i names the same pixel in each
            // alpha array.
            if (! fills.isEmpty())
            {
                const auto filled = fillMask (fills, w, h);
                // Taking the larger alpha, not the sum, keeps coverage within full where a filled
                // shape overlaps a stroke.
                for (size_t i = 0; i < shape.alpha.size(); ++i)
                    shape.alpha[i] = std::max (shape.alpha[i], filled.alpha[i]);
            }

            // The glow is added before the crisp shape, so the shape sits sharp on top of its own
            // halo.
            if (glow > 0.0f)
                canvas.addLight (blurred (shape, 1.5f), colour, glow);

            canvas.paint (shape, colour);
            return canvas.toImage (true);
        }
    }

    juce::Image drawLogo (bool active)
    {
        // the maker's mark: a K in a hexagon, with a kestrel's outspread wings either side
        const int w = 47, h = 24;
        // The wings reach r + 11.5 = 21.5 px either side of cx = 23.5, ending at x = 2 and x = 45,
        // inside the 47 px width.
        const auto cx = 23.5f, cy = 12.0f, r = 10.0f;
        juce::Path strokes;

        // Six corners at steps of pi / 3; closeSubPath then joins the sixth corner back to the
        // first.
        for (int i = 0; i < 6; ++i)
        {
            const auto p = onCircle (cx, cy, r, (float) i * pi / 3.0f);
            if (i == 0)
                strokes.startNewSubPath (p);
            else
                strokes.lineTo (p);
        }
        strokes.closeSubPath();

        // The K: a stem at cx − 3, and two arms that meet at (cx − 1.8, cy + 0.2) just right of
        // it.
        strokes.startNewSubPath (cx - 3.0f, cy - 5.0f);
        strokes.lineTo (cx - 3.0f, cy + 5.0f);
        strokes.startNewSubPath (cx + 3.5f, cy - 5.0f);
        strokes.lineTo (cx - 1.8f, cy + 0.2f);
        strokes.lineTo (cx + 3.5f, cy + 5.0f);

        // side mirrors each wing. Both strokes start 1.5 px outside the hexagon's radius, and the
        // upper one is the longer.
        for (const auto side : { -1.0f, 1.0f })
        {
            strokes.startNewSubPath (cx + side * (r + 1.5f), cy - 2.5f);
            strokes.lineTo (cx + side * (r + 11.5f), cy - 6.0f);
            strokes.startNewSubPath (cx + side * (r + 1.5f), cy + 1.5f);
            strokes.lineTo (cx + side * (r + 8.0f), cy - 0.5f);
        }

        return iconImage (w, h, strokes, 1.5f, active ? greyC8 : grey96);
    }

    juce::Image drawResizeIcon (bool active)
    {
        const int w = 24, h = 24;
        juce::Path strokes;

        // a window corner with a diagonal double arrow: the window's size
        strokes.addRoundedRectangle (4.0f, 4.0f, 16.0f, 16.0f, 3.0f);
        // The diagonal runs from (8.5, 15.5) to (15.5, 8.5). Each end gets a right-angled head of
        // two 4 px segments.
        strokes.startNewSubPath (8.5f, 15.5f);
        strokes.lineTo (15.5f, 8.5f);
        strokes.startNewSubPath (11.5f, 8.5f);
        strokes.lineTo (15.5f, 8.5f);
        strokes.lineTo (15.5f, 12.5f);
        strokes.startNewSubPath (8.5f, 11.5f);
        strokes.lineTo (8.5f, 15.5f);
        strokes.lineTo (12.5f, 15.5f);

        return iconImage (w, h, strokes, 1.5f, active ? greyC8 : grey96);
    }

    juce::Image drawHelpIcon (bool active)
    {
        const int w = 25, h = 24;
        const auto cx = 12.5f, cy = 12.0f;
        juce::Path strokes;
        strokes.addEllipse (cx - 9.0f, cy - 9.0f, 18.0f, 18.0f);

        // the question mark: a hook and a stem, then a dot
        strokes.startNewSubPath (cx - 3.0f, cy - 2.6f);
        // Two cubics: the hook's arch, then an S-bend down to the stem's foot at cy + 2. The dot
        // starts at cy + 4, leaving a gap.
        strokes.cubicTo (cx - 3.0f, cy - 6.2f, cx + 3.2f, cy - 6.2f, cx + 3.2f, cy - 2.6f);
        strokes.cubicTo (cx + 3.2f, cy - 0.4f, cx, cy - 0.4f, cx, cy + 2.0f);

        // Passed as a fill, so the dot is solid rather than outlined.
        juce::Path dot;
        dot.addEllipse (cx - 1.2f, cy + 4.0f, 2.4f, 2.4f);

        return iconImage (w, h, strokes, 1.6f, active ? greyC8 : grey96, dot);
    }

    juce::Image drawPanelArrow (bool up)
    {
        const int w = 21, h = 20;
        Canvas canvas (w, h);
        const auto cx = 10.5f, cy = 10.0f;

        // a small round tab with a chevron
        canvas.paint (blurred (shifted (discMask (w, h, cx, cy, 8.5f), 0, 1), 1.0f), black, 0.6f);
        // t is 0 at the disc's top (cy − 8.5) and 1 at its bottom; the clamp holds edge pixels of
        // the mask that fall just outside that span.
        canvas.paint (discMask (w, h, cx, cy, 8.5f), [cy] (float, float y) {
            return mix (Rgba::fromArgb (0xff2c2f32), Rgba::fromArgb (0xff1c1e20), std::clamp ((y - cy + 8.5f) / 17.0f, 0.0f, 1.0f));
        });

        juce::Path chevron;
        // d flips the chevron. For up, d = −1: the ends sit at cy + 1.8 and the tip at cy − 2.2,
        // so it points up.
        const auto d = up ? -1.0f : 1.0f;
        chevron.startNewSubPath (cx - 4.0f, cy - 1.8f * d);
        chevron.lineTo (cx, cy + 2.2f * d);
        chevron.lineTo (cx + 4.0f, cy - 1.8f * d);
        canvas.paint (strokeMask (chevron, line (1.8f), w, h), up ? greyC8 : greyAA);
        return canvas.toImage (true);
    }

    juce::Image drawLoadPresetIcon (int state)
    {
        const int w = 29, h = 22;
        juce::Path strokes;

        // an open folder
        strokes.startNewSubPath (4.0f, 17.0f);
        strokes.lineTo (4.0f, 5.0f);
        strokes.lineTo (10.0f, 5.0f);
        strokes.lineTo (12.5f, 7.5f);
        strokes.lineTo (21.0f, 7.5f);
        strokes.lineTo (21.0f, 10.0f);
        strokes.startNewSubPath (4.0f, 17.0f);
        strokes.lineTo (8.0f, 10.5f);
        strokes.lineTo (25.0f, 10.5f);
        strokes.lineTo (21.0f, 17.0f);
        strokes.closeSubPath();

        // Only state 2 adds the glow, at half strength.
        return iconImage (w, h, strokes, 1.6f, stateColour (state), {}, state == 2 ? 0.5f : 0.0f);
    }

    juce::Image drawSavePresetIcon (int state)
    {
        const int w = 22, h = 22;
        juce::Path strokes;

        // an arrow down into a tray
        strokes.startNewSubPath (11.0f, 3.5f);
        strokes.lineTo (11.0f, 13.0f);
        strokes.startNewSubPath (7.0f, 9.5f);
        strokes.lineTo (11.0f, 13.5f);
        strokes.lineTo (15.0f, 9.5f);
        strokes.startNewSubPath (4.0f, 13.0f);
        strokes.lineTo (4.0f, 18.0f);
        strokes.lineTo (18.0f, 18.0f);
        strokes.lineTo (18.0f, 13.0f);

        return iconImage (w, h, strokes, 1.6f, stateColour (state), {}, state == 2 ? 0.5f : 0.0f);
    }

    juce::Image drawPresetArrow (bool up, int state)
    {
        const int w = 13, h = 8;
        juce::Path triangle;

        // Up: base at y = 7, apex at 1.5. Down is the mirror: base at y = 1, apex at 6.5.
        if (up)
            triangle.addTriangle (2.0f, 7.0f, 11.0f, 7.0f, 6.5f, 1.5f);
        else
            triangle.addTriangle (2.0f, 1.0f, 11.0f, 1.0f, 6.5f, 6.5f);

        Canvas canvas (w, h);
        canvas.paint (fillMask (triangle, w, h), stateColour (state));
        return canvas.toImage (true);
    }

    juce::Image drawDropdownArrow()
    {
        const int w = 11, h = 7;
        juce::Path chevron;
        chevron.startNewSubPath (1.5f, 1.5f);
        chevron.lineTo (5.5f, 5.5f);
        chevron.lineTo (9.5f, 1.5f);
        return iconImage (w, h, chevron, 1.6f, grey96);
    }

    juce::Image drawCheckbox (bool ticked)
    {
        const int w = 20, h = 20;

        // Unticked gives a blank transparent image of the same 20 × 20 size, so both states share
        // their dimensions.
        if (! ticked)
            return Canvas (w, h).toImage (true);

        juce::Path tick;
        tick.startNewSubPath (4.5f, 10.5f);
        tick.lineTo (8.5f, 14.5f);
        tick.lineTo (15.5f, 5.5f);
        return iconImage (w, h, tick, 2.0f, greyC8);
    }
}
