// The main background and the extra panel's background. Every panel, field, slot and scale is
// placed from the editor's layout table, so the pictures and the controls the editor places
// over them cannot drift apart.

#include "ArtPieces.h"
#include "ArtShared.h"
#include "ArtStyle.h"

#include <cmath>

namespace art
{
    using namespace style;
    namespace L = MorvekEditorLayout;

    namespace
    {
        // A rectangle in canvas pixels, top-left corner plus size. The helpers below inset it by
        // one pixel on every side to get a face inside an edge.
        struct Area { float x, y, w, h; };

        // the section panels, grown from the controls they hold
        constexpr float panelTop = (float) L::punchArc.y - 9.0f;
        // Both panels and both meter columns share this top, 9 units above the Punch arc's frame,
        // and this bottom, 28 units below the In caption's top.
        constexpr float panelBottom = (float) L::inCaption.y + 28.0f;
        // From 4 units left of the Punch arc to 6 units right of the Boost arc's right edge. The
        // width is worked out in the layout's integers before the cast.
        const Area leftPanel { (float) L::punchArc.x - 4.0f, panelTop, (float) (L::boostArc.right() + 6 - (L::punchArc.x - 4)), panelBottom - panelTop };
        // From 5 units left of the Sizzle arc to 5 units right of the Width arc's right edge.
        const Area rightPanel { (float) L::sizzleArc.x - 5.0f, panelTop, (float) (L::widthArc.right() + 5 - (L::sizzleArc.x - 5)), panelBottom - panelTop };
        // From x = 6 to 37 units right of where the input meter's labels start.
        const Area inputColumn { 6.0f, panelTop, (float) (L::inputMeterLabels.x + 37 - 6), panelBottom - panelTop };
        // From 23 units right of the output labels' x to 6 units short of the canvas's right edge.
        // The two columns keep the same 6-unit margin from the canvas sides.
        const Area outputColumn { (float) L::outputMeterLabels.x + 23.0f, panelTop, (float) (L::canvasWidth - 6 - (L::outputMeterLabels.x + 23)), panelBottom - panelTop };
        // The header starts at y = 0 and is as tall as the preset bar.
        constexpr float headerHeight = (float) L::presetBar.height;

        // drawHeader passes a corner of 0 to get a plain rectangle.
        juce::Path rounded (const Area& a, float corner)
        {
            juce::Path path;
            path.addRoundedRectangle (a.x, a.y, a.w, a.h, corner);
            return path;
        }

        /** A raised section panel: a soft shadow, an edge, a face a shade off the ground with a
            faint light along its top. */
        void drawPanel (Canvas& canvas, const Area& area)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();
            // The face is inset by one pixel with a corner one smaller (10 to 9), so the edge
            // colour shows as a one-pixel rim with concentric corners.
            const auto outline = fillMask (rounded (area, 10.0f), w, h);
            const auto face = fillMask (rounded ({ area.x + 1, area.y + 1, area.w - 2, area.h - 2 }, 9.0f), w, h);

            // Layers go from back to front. First the shadow, the outline moved 3 pixels down,
            // blurred with sigma 5 and painted at 55% black. The edge covers it, so the shadow
            // shows only outside the panel, mostly below it. Last comes the face. After that, the
            // outline minus itself moved one pixel down leaves a thin band along the top, which
            // addLight brightens.
            canvas.paint (blurred (shifted (outline, 0, 3), 5.0f), black, 0.55f);
            canvas.paint (outline, panelEdge);
            // t runs from 0 at the panel's top to 1 at its bottom, so the face goes from a touch
            // lighter at the top to a touch darker at the bottom.
            canvas.paint (face, [area] (float, float y) {
                const auto t = (y - area.y) / area.h;
                return mix (Rgba::fromArgb (0xff1f2123), Rgba::fromArgb (0xff1a1c1e), t);
            });
            // the top edge catches the light
            canvas.addLight (subtracted (outline, shifted (outline, 0, 1)), white, 0.07f);
        }

        /** An engraved line: a dark cut and a light lip below or beside it. */
        void drawEngraving (Canvas& canvas, float x1, float y1, float x2, float y2)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();
            juce::Path path;
            path.startNewSubPath (x1, y1);
            path.lineTo (x2, y2);
            // A one-pixel stroke. A line at a half-pixel coordinate, such as headerHeight + 0.5,
            // fills exactly one row or column; one at a whole coordinate would spread over two.
            const auto cut = strokeMask (path, juce::PathStrokeType (1.0f), w, h);
            canvas.paint (cut, Rgba::fromArgb (0xff111213));
            // The lip is the cut moved one pixel down when the line is horizontal (y1 == y2), or
            // one pixel right when it is vertical. Every caller here draws one of those two.
            canvas.paint (shifted (cut, x1 == x2 ? 1 : 0, y1 == y2 ? 1 : 0), Rgba::fromArgb (0xff26292c), 0.9f);
        }

        /** A sunken field (mode selectors, the preset name). */
        void drawField (Canvas& canvas, const Area& area, float corner)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();
            // Three layers. First a light lip: the field's shape moved one pixel down at 80%. Next
            // the field itself, near black, which hides all of the lip except its bottom row. Last
            // an inset face with a corner one smaller.
            canvas.paint (shifted (fillMask (rounded (area, corner), w, h), 0, 1), Rgba::fromArgb (0xff2d3134), 0.8f);
            canvas.paint (fillMask (rounded (area, corner), w, h), Rgba::fromArgb (0xff0a0b0c));
            canvas.paint (fillMask (rounded ({ area.x + 1, area.y + 1, area.w - 2, area.h - 2 }, corner - 1), w, h),
                          [area] (float, float y) {
                              // The shading ramps over the first 6 pixels below the field's top,
                              // then holds. For a pixel centred 3 below the top, t = 0.5; from 6
                              // down, the face is flat at the lighter colour.
                              const auto t = std::clamp ((y - area.y) / 6.0f, 0.0f, 1.0f);
                              return mix (Rgba::fromArgb (0xff0d0e0f), Rgba::fromArgb (0xff131516), t);
                          });
        }

        void drawModeBoxField (Canvas& canvas, const L::Box& box, int originY)
        {
            // Layout boxes are in editor coordinates, so y is moved up by originY. The main
            // background passes 0, because its canvas starts where the editor does.
            drawField (canvas, { (float) box.x, (float) (box.y - originY), (float) box.width, (float) box.height }, 5.0f);
        }

        /** Dots along a knob's sweep: eleven steps, the ends and the middle a little brighter. */
        void drawKnobScale (Canvas& canvas, float cx, float cy, float radius, float dotRadius)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();

            // i = 0..10 gives eleven dots at positions 0, 0.1 … 1 along the sweep. Position 0.5
            // maps to angle 0, straight up. So the three major dots are the two ends and the top,
            // drawn 1.25 times larger in a lighter grey; with dotRadius 0.9 they get 1.125.
            for (int i = 0; i <= 10; ++i)
            {
                const auto p = onCircle (cx, cy, radius, angleForPosition ((float) i / 10.0f));
                const bool major = i == 0 || i == 5 || i == 10;
                canvas.paint (discMask (w, h, p.x, p.y, major ? dotRadius * 1.25f : dotRadius), major ? grey74 : grey46);
            }
        }

        /** A shallow well behind a knob, so the knob sits in the panel rather than on it. */
        void drawKnobWell (Canvas& canvas, float cx, float cy, float radius)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();
            // A lighter disc one pixel lower goes down first. The well painted over it leaves only
            // a thin light crescent along its bottom edge.
            canvas.paint (discMask (w, h, cx, cy + 1.0f, radius), Rgba::fromArgb (0xff2a2d30), 0.6f);
            canvas.paint (discMask (w, h, cx, cy, radius), [cy, radius] (float, float y) {
                // t is 0 at the disc's top (cy − radius) and 1 at its bottom, so the well is
                // darkest at the top.
                const auto t = std::clamp ((y - (cy - radius)) / (2.0f * radius), 0.0f, 1.0f);
                return mix (Rgba::fromArgb (0xff121315), Rgba::fromArgb (0xff18191b), t);
            });
        }

        /** A slot for a slider's lit bar: a dark groove with a light lip below. */
        void drawBarSlot (Canvas& canvas, float x, float centreY, float width)
        {
            const int w = canvas.getWidth(), h = canvas.getHeight();
            juce::Path slot;
            // 7 pixels tall, centred on centreY, with a corner of half the height, so both ends
            // are fully round.
            slot.addRoundedRectangle (x, centreY - 3.5f, width, 7.0f, 3.5f);
            const auto mask = fillMask (slot, w, h);
            // The same lip as drawField: painted one pixel low first, then mostly hidden by the
            // groove.
            canvas.paint (shifted (mask, 0, 1), Rgba::fromArgb (0xff2d3134), 0.8f);
            canvas.paint (mask, Rgba::fromArgb (0xff08090a));
        }

        /** The product's name, drawn as our own letters: thin strokes, wide spacing. */
        void drawWordmark (Canvas& canvas, float centreX, float centreY, float letterHeight, float strokeWidth, const Rgba& colour)
        {
            // Six letters, each 0.78 of the height wide, with five gaps of 0.72 between them, so
            // the word is 8.28 heights wide. With the height of 20 used by the main background,
            // each letter is 15.6, each gap 14.4 and the word 165.6 wide, starting 82.8 left of
            // centreX.
            const auto lw = letterHeight * 0.78f, gap = letterHeight * 0.72f;
            const int letters = 6;
            const auto total = (float) letters * lw + (float) (letters - 1) * gap;
            auto x = centreX - total * 0.5f;
            const auto top = centreY - letterHeight * 0.5f, bottom = centreY + letterHeight * 0.5f;
            const auto mid = centreY;
            juce::Path path;

            // M
            path.startNewSubPath (x, bottom);
            path.lineTo (x, top);
            // The middle vertex of the M sits 0.1 of the height below the centre line.
            path.lineTo (x + lw * 0.5f, mid + letterHeight * 0.1f);
            path.lineTo (x + lw, top);
            path.lineTo (x + lw, bottom);
            x += lw + gap;
            // O
            path.addEllipse (x - lw * 0.06f, top, lw * 1.12f, letterHeight);
            x += lw + gap;
            // R
            path.startNewSubPath (x, bottom);
            path.lineTo (x, top);
            path.lineTo (x + lw * 0.62f, top);
            // The bowl of the R bulges out to 1.02 letter-widths and returns to the middle. Its
            // leg is a separate subpath from halfway along the bowl's base to the bottom-right
            // corner.
            path.cubicTo (x + lw * 1.02f, top, x + lw * 1.02f, mid, x + lw * 0.62f, mid);
            path.lineTo (x, mid);
            path.startNewSubPath (x + lw * 0.5f, mid);
            path.lineTo (x + lw, bottom);
            x += lw + gap;
            // V
            path.startNewSubPath (x, top);
            path.lineTo (x + lw * 0.5f, bottom);
            path.lineTo (x + lw, top);
            x += lw + gap;
            // E
            path.startNewSubPath (x + lw * 0.92f, top);
            path.lineTo (x, top);
            path.lineTo (x, bottom);
            path.lineTo (x + lw * 0.92f, bottom);
            path.startNewSubPath (x, mid);
            // The E's middle bar (0.78) is shorter than its top and bottom arms (0.92).
            path.lineTo (x + lw * 0.78f, mid);
            x += lw + gap;
            // K
            path.startNewSubPath (x, top);
            path.lineTo (x, bottom);
            path.startNewSubPath (x + lw * 0.95f, top);
            path.lineTo (x, mid + letterHeight * 0.08f);
            path.startNewSubPath (x + lw * 0.32f, mid - letterHeight * 0.1f);
            path.lineTo (x + lw, bottom);

            // Mitered joins and butt caps keep corners sharp and stroke ends square. The shadow,
            // one pixel down at 60% black, is painted before the letters so they cover most of it.
            const auto mask = strokeMask (path, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                                          canvas.getWidth(), canvas.getHeight());
            canvas.paint (shifted (mask, 0, 1), black, 0.6f);
            canvas.paint (mask, colour);
        }

        void drawHeader (Canvas& canvas)
        {
            const int w = canvas.getWidth();
            // A full-width band from y = 0 to headerHeight, shaded slightly darker towards its
            // bottom.
            const auto header = fillMask (rounded ({ 0, 0, (float) w, headerHeight }, 0.0f), w, canvas.getHeight());
            canvas.paint (header, [] (float, float y) {
                return mix (Rgba::fromArgb (0xff1e2022), Rgba::fromArgb (0xff1b1d1f), y / headerHeight);
            });
            // At headerHeight + 0.5, the cut fills the first row below the header and its lip the
            // row after that.
            drawEngraving (canvas, 0.0f, headerHeight + 0.5f, (float) w, headerHeight + 0.5f);

            // the preset name and its arrows sit in one field
            const auto& bar = L::presetBar;
            const auto& name = L::PresetBar::nameLabel;
            const auto& arrows = L::PresetBar::previousButton;
            // The name label and the arrow buttons are placed relative to the preset bar, so bar.x
            // and bar.y are added. The field starts 4 left of the name and ends at bar.x +
            // arrows.right() + 4, 4 past the arrows.
            const Area field { (float) (bar.x + name.x - 4), (float) (bar.y + name.y), (float) (arrows.right() - name.x + 8), (float) name.height };
            drawField (canvas, field, 5.0f);
            // A vertical divider 4.5 left of the arrows, on a half-pixel x so it fills one column.
            // It is inset 5 from the field's top and bottom.
            drawEngraving (canvas, (float) (bar.x + arrows.x) - 4.5f, field.y + 5.0f, (float) (bar.x + arrows.x) - 4.5f, field.y + field.h - 5.0f);

        }

        void drawMeterColumn (Canvas& canvas, const Area& column, const L::Box& meter, const L::Box& marks, bool marksOnRight)
        {
            // The column's panel is painted first, so the ticks land on its face.
            drawPanel (canvas, column);

            // a short tick beside the meter at every mark
            const auto slotCentre = (float) meter.x + (float) meter.width * 0.5f;
            for (int i = 0; i < L::meterMarkCount; ++i)
            {
                // Each tick is centred on its mark label: the labels box's top plus the mark's top
                // plus half a mark's height.
                const auto y = (float) (marks.y + L::meterMarkTops[i]) + (float) L::meterMarkHeight * 0.5f;
                // Ticks are 5 long. With marks on the right they run from 9 to 14 right of the
                // meter's centre; otherwise from 14 to 9 left of it, so both sides keep the same
                // spacing.
                const auto x0 = marksOnRight ? slotCentre + 9.0f : slotCentre - 14.0f;
                juce::Path tick;
                tick.startNewSubPath (x0, y);
                tick.lineTo (x0 + 5.0f, y);
                canvas.paint (strokeMask (tick, juce::PathStrokeType (1.0f), canvas.getWidth(), canvas.getHeight()), grey46);
            }
        }
    }

    juce::Image drawMainBackground()
    {
        // The ground is opaque, then shaded with black-ish alpha rising linearly from 0 at the top
        // to 0.35 at the bottom. Source-over makes the lower part gradually darker.
        Canvas canvas (L::canvasWidth, L::canvasHeight);
        canvas.clear (ground);
        canvas.shade ([] (float, float y) {
            // the lightest at the top, a little deeper towards the bottom
            return Rgba::fromArgb (0xff101112).withAlpha (0.35f * y / (float) L::canvasHeight);
        });

        // Each step paints over what is there. The panels' shadows fall on the shaded ground, and
        // the fields, slot and wells that come later sit on the panels' faces.
        drawHeader (canvas);

        // the product's name over the lava, between the two panels, on a thin engraved rule
        const auto titleY = (headerHeight + panelTop) * 0.5f + 2.0f;
        drawWordmark (canvas, L::lavaFilmstrip.centreX(), titleY, 20.0f, 2.0f, greyAA);
        // The rules stop 118 from the centre. The word reaches 82.8 from it, so about 35 pixels
        // stay clear on each side; they start 20 clear of each panel.
        drawEngraving (canvas, leftPanel.x + leftPanel.w + 20.0f, titleY, L::lavaFilmstrip.centreX() - 118.0f, titleY);
        drawEngraving (canvas, L::lavaFilmstrip.centreX() + 118.0f, titleY, rightPanel.x - 20.0f, titleY);

        // Ticks go on the right of the input meter and on the left of the output meter.
        drawMeterColumn (canvas, inputColumn, L::inputMeter, L::inputMeterLabels, true);
        drawMeterColumn (canvas, outputColumn, L::outputMeter, L::outputMeterLabels, false);
        drawPanel (canvas, leftPanel);
        drawPanel (canvas, rightPanel);

        // the panels fall into four cells each, one per stage
        const auto rowDivider = (float) (L::boostFrequencySlider.bottom() + L::bodyCaption.y) * 0.5f;
        for (const auto* panel : { &leftPanel, &rightPanel })
        {
            drawEngraving (canvas, panel->x + 14.0f, rowDivider, panel->x + panel->w - 14.0f, rowDivider);
        }
        // Each vertical divider sits midway between the two arc centres of its panel. It stops 10
        // short of rowDivider on both sides and 14 from the panel's top and bottom, so each
        // panel's rules form a cross with an open centre.
        const auto leftColumn = (L::punchArc.centreX() + L::boostArc.centreX()) * 0.5f;
        const auto rightColumn = (L::sizzleArc.centreX() + L::widthArc.centreX()) * 0.5f;
        drawEngraving (canvas, leftColumn, panelTop + 14.0f, leftColumn, rowDivider - 10.0f);
        drawEngraving (canvas, leftColumn, rowDivider + 10.0f, leftColumn, panelBottom - 14.0f);
        drawEngraving (canvas, rightColumn, panelTop + 14.0f, rightColumn, rowDivider - 10.0f);
        drawEngraving (canvas, rightColumn, rowDivider + 10.0f, rightColumn, panelBottom - 14.0f);

        // fields and slots of the controls that draw only their content
        drawModeBoxField (canvas, L::boostModeBox, 0);
        drawModeBoxField (canvas, L::heatModeBox, 0);
        drawModeBoxField (canvas, L::sizzleModeBox, 0);
        // The same slot picture that is written on its own, placed beside the Boost slider. x
        // keeps the offset the Width slot has from the Width slider; y is the Width slot's y
        // unchanged.
        const auto slot = drawFrequencySlotCanvas();
        canvas.draw (slot, L::boostFrequencySlider.x - (L::widthFrequencySlider.x - L::widthFrequencySlot.x), L::widthFrequencySlot.y);

        // the input and output knobs sit in wells with their scales
        for (const auto& knob : { L::inputKnob, L::outputKnob })
        {
            // Wells of radius 23 (inOutKnobRadius + 3) with dots on a radius of 25.5.
            drawKnobWell (canvas, knob.centreX(), knob.centreY(), inOutKnobRadius + 3.0f);
            drawKnobScale (canvas, knob.centreX(), knob.centreY(), inOutKnobRadius + 5.5f, 0.9f);
        }

        // Opaque output. The clear at the start covers every pixel.
        return canvas.toImage (false);
    }

    juce::Image drawExtraPanelBackground()
    {
        Canvas canvas (L::canvasWidth, L::extraPanelHeight);
        // The ground, 12% towards black. Layout boxes are in editor coordinates; subtracting
        // originY maps them into this canvas.
        canvas.clear (ground.darker (0.12f));
        const auto originY = L::extraPanelY;

        // the edge of the main canvas above throws a shadow onto the panel
        canvas.shade ([] (float, float y) { return black.withAlpha (0.45f * std::exp (-y / 5.0f)); });

        const auto top = 10.0f, bottom = (float) L::extraPanelHeight - 8.0f;
        // The filter panel shares the main left panel's left edge and ends 6 short of where the EQ
        // panel begins, 21 left of the EQ switch. The mix panel reuses the right panel's x and
        // width, so it lines up with the panel above.
        const Area filterPanel { leftPanel.x, top, (float) (L::eqSwitch.x - 21) - leftPanel.x - 6.0f, bottom - top };
        const Area eqPanel { (float) (L::eqSwitch.x - 21), top, (float) (L::eqHighShelfGainKnob.right() + 15 - (L::eqSwitch.x - 21)), bottom - top };
        const Area mixPanel { rightPanel.x, top, rightPanel.w, bottom - top };

        drawPanel (canvas, filterPanel);
        drawPanel (canvas, eqPanel);
        drawPanel (canvas, mixPanel);

        // filter: the range slot and the tilt slot with its centre mark
        const auto& range = L::filterRangeSlider;
        // The range slot reaches 3 past the slider on each side; the tilt slot is inset 2 on each
        // side.
        drawBarSlot (canvas, (float) range.x - 3.0f, (float) (range.y - originY) + (float) range.height * 0.5f, (float) range.width + 6.0f);
        const auto& tilt = L::tiltSlider;
        const auto tiltY = (float) (tilt.y - originY) + (float) tilt.height * 0.5f;
        drawBarSlot (canvas, (float) tilt.x + 2.0f, tiltY, (float) tilt.width - 4.0f);
        // The centre mark runs from 9 to 5 above the tilt slot's centre line, just above the
        // slot's top at 3.5 above it.
        drawEngraving (canvas, tilt.centreX(), tiltY - 9.0f, tilt.centreX(), tiltY - 5.0f);

        // knob wells and scales
        for (const auto& knob : { L::eqLowShelfGainKnob, L::eqMidPeakGainKnob, L::eqHighShelfGainKnob, L::mixKnob })
        {
            const auto cx = knob.centreX(), cy = knob.centreY() - (float) originY;
            // Wells of radius 37 (smallKnobRadius + 4) with dots of 1.1 on a radius of 41.5, all
            // in this canvas's y.
            drawKnobWell (canvas, cx, cy, smallKnobRadius + 4.0f);
            drawKnobScale (canvas, cx, cy, smallKnobRadius + 8.5f, 1.1f);
        }

        return canvas.toImage (false);
    }
}
