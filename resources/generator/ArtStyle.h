#pragma once

// The one look all our pictures share: the editor's dark palette, the warm accent family, and
// the geometry that several pictures must agree on (the knobs' rotation sweep, where a knob
// sits in its frame and where its arc ring sits in the ring's frame).

#include "ArtCanvas.h"

#include "ui/product/MorvekEditorLayout.h"

#include <cmath>

namespace art::style
{
    // ---- palette: the editor's ground and greys
    inline const Rgba ground = Rgba::fromArgb (0xff17191a);
    inline const Rgba grey46 = Rgba::fromArgb (0xff464646);
    inline const Rgba grey59 = Rgba::fromArgb (0xff595959);
    inline const Rgba grey74 = Rgba::fromArgb (0xff747474);
    inline const Rgba grey96 = Rgba::fromArgb (0xff969696);
    inline const Rgba greyAA = Rgba::fromArgb (0xffaaaaaa);
    inline const Rgba greyC8 = Rgba::fromArgb (0xffc8c8c8);
    inline const Rgba captionGrey = Rgba::fromArgb (0xff747d81);   // the labels' text colour
    inline const Rgba black = Rgba::fromArgb (0xff000000);
    inline const Rgba white = Rgba::fromArgb (0xffffffff);

    // surfaces a little off the ground
    inline const Rgba panel = Rgba::fromArgb (0xff1d1f21);
    inline const Rgba panelEdge = Rgba::fromArgb (0xff2b2e30);
    inline const Rgba panelHighlight = Rgba::fromArgb (0xff35393b);
    inline const Rgba well = Rgba::fromArgb (0xff121314);
    inline const Rgba groove = Rgba::fromArgb (0xff0c0d0e);

    // ---- the warm accent family, amber to red: arcs, lit switches, clip lights, the lava
    inline const Rgba amberPale = Rgba::fromArgb (0xffffd27a);
    inline const Rgba amber = Rgba::fromArgb (0xffffa628);
    inline const Rgba orange = Rgba::fromArgb (0xffff7417);
    inline const Rgba red = Rgba::fromArgb (0xffec3a17);
    inline const Rgba deepRed = Rgba::fromArgb (0xff9c1a0b);

    /** Heat along a lit scale: amber at its start, red at its end. */
    inline Rgba heat (float t)
    {
        static const Ramp ramp { { { 0.0f, amber }, { 0.55f, orange }, { 1.0f, red } } };
        return ramp.at (t);
    }

    // ---- knob geometry, shared by every knob strip and both arc rings
    inline constexpr float pi = 3.14159265358979f;

    /** Rotation of the minimum and of the maximum, clockwise from 12 o'clock (JUCE's angles). */
    inline constexpr float sweepStart = -0.75f * pi;
    inline constexpr float sweepEnd = 0.75f * pi;

    inline float angleForPosition (float position) { return sweepStart + (sweepEnd - sweepStart) * position; }

    /** A point at a JUCE angle (0 = up, clockwise) and radius around (cx, cy). */
    inline juce::Point<float> onCircle (float cx, float cy, float radius, float angle)
    {
        return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
    }

    /** The big knob's centre inside its frame. The ring frames are centred on the canvas one
        unit above the knob frames' centres, so the knob is drawn one unit up in its frame. */
    inline constexpr float bigKnobCentreX = MorvekEditorLayout::bigKnobFrame * 0.5f;
    inline constexpr float bigKnobCentreY = MorvekEditorLayout::punchArc.centreY() - (float) MorvekEditorLayout::punchKnob.y;

    inline constexpr float ringCentre = MorvekEditorLayout::knobArcFrame * 0.5f;
    inline constexpr float ringRadius = 62.0f;     // middle of the arc's track
    inline constexpr float ringTrackWidth = 7.0f;
    inline constexpr float ringLitWidth = 4.0f;

    inline constexpr float bigKnobRadius = 49.0f;
    inline constexpr float smallKnobRadius = 33.0f;
    inline constexpr float inOutKnobRadius = 20.0f;
}
