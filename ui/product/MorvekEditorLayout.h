#pragma once

#include "resources/MorvekFilmstrips.h"

/** Where everything sits on the product editor's canvas, in canvas units (the editor scales
    the whole canvas to the window size). The editor places its controls from these names,
    and the art generator draws the backgrounds' section panels, slots and fields from the
    same names, so the art and the layout cannot drift apart.

    Rows whose size comes from an image or a filmstrip frame carry the size of our art here;
    the editor still takes such sizes from the decoded image at run time (an image that fails
    to decode gives a control of 0 x 0), and the art tests hold the images to these sizes.

    Plain constants: no thread owns anything here. */
namespace MorvekEditorLayout
{
    struct Box
    {
        int x = 0, y = 0, width = 0, height = 0;

        constexpr int right() const noexcept { return x + width; }
        constexpr int bottom() const noexcept { return y + height; }
        constexpr float centreX() const noexcept { return (float) x + (float) width * 0.5f; }
        constexpr float centreY() const noexcept { return (float) y + (float) height * 0.5f; }

        /** The same box in the coordinates of a picture whose top-left is at (originX, originY). */
        constexpr Box relativeTo (int originX, int originY) const noexcept { return { x - originX, y - originY, width, height }; }
    };

    // ---- the canvas
    inline constexpr int canvasWidth = 1300;
    inline constexpr int canvasHeight = 665;
    inline constexpr int expandedCanvasHeight = 851;

    /** The extra bottom panel's own picture starts here on the canvas. */
    inline constexpr int extraPanelX = 0;
    inline constexpr int extraPanelY = canvasHeight;
    inline constexpr int extraPanelHeight = expandedCanvasHeight - canvasHeight;

    // ---- sizes our images have: single frames of the filmstrips, and single images
    inline constexpr int bigKnobFrame = MorvekFilmstrips::bigKnob.frameWidth;
    inline constexpr int smallKnobFrame = MorvekFilmstrips::smallKnob.frameWidth;
    inline constexpr int inOutKnobFrame = MorvekFilmstrips::inOutKnob.frameWidth;
    inline constexpr int knobArcFrame = MorvekFilmstrips::knobArc.frameWidth;
    inline constexpr int lavaFrame = MorvekFilmstrips::lava.frameWidth;
    inline constexpr int meterFrameWidth = MorvekFilmstrips::meter.frameWidth, meterFrameHeight = MorvekFilmstrips::meter.frameHeight;
    inline constexpr int switchFrameWidth = MorvekFilmstrips::horizontalSwitch.frameWidth,
                         switchFrameHeight = MorvekFilmstrips::horizontalSwitch.frameHeight;
    inline constexpr int verticalSwitchFrameWidth = MorvekFilmstrips::verticalSwitch.frameWidth,
                         verticalSwitchFrameHeight = MorvekFilmstrips::verticalSwitch.frameHeight;
    inline constexpr int stageSwitchWidth = 14, stageSwitchHeight = 15;
    inline constexpr int clipLightSize = 32;
    inline constexpr int frequencySlotWidth = 128, frequencySlotHeight = 17;
    inline constexpr int lavaGlowWidth = 492, lavaGlowHeight = 467;

    // ---- header
    inline constexpr Box mainBackground { 0, 0, canvasWidth, canvasHeight };
    inline constexpr Box extraPanelBackground { extraPanelX, extraPanelY, canvasWidth, extraPanelHeight };
    inline constexpr Box expandButton { 640, 632, 21, 20 };
    inline constexpr Box powerButton { 11, 5, 27, 28 };
    inline constexpr Box sizeButton { 48, 8, 24, 24 };
    inline constexpr Box sizeList { 45, 0, 200, 30 };
    inline constexpr Box menuButton { 82, 8, 25, 24 };
    inline constexpr Box logoButton { 113, 8, 47, 24 };
    inline constexpr Box presetBar { 971, 0, 329, 41 };

    /** Children of the preset bar, in the bar's own units (its top-left is 0, 0). */
    namespace PresetBar
    {
        inline constexpr Box loadButton { 0, 9, 29, 22 };
        inline constexpr Box saveButton { 40, 9, 22, 22 };
        inline constexpr Box nameLabel { 71, 8, 220, 29 };
        inline constexpr Box previousButton { 294, 11, 13, 8 };
        inline constexpr Box nextButton { 294, 25, 13, 8 };
    }

    // ---- level meters and clip lights
    inline constexpr Box inputClipLight { 23, 139, clipLightSize, clipLightSize };
    inline constexpr Box outputClipLight { 1245, 139, clipLightSize, clipLightSize };
    inline constexpr Box inputMeter { -17, 125, meterFrameWidth, meterFrameHeight };
    inline constexpr Box outputMeter { 1203, 125, meterFrameWidth, meterFrameHeight };
    inline constexpr Box inputMeterLabels { 55, 177, 60, 380 };
    inline constexpr Box outputMeterLabels { 1185, 177, 60, 380 };

    /** The dB marks beside each meter, top to bottom: their texts and levels ("-inf" stands
        for the level map's floor), the meter positions (0 = bottom, 1 = top) at which the
        level map puts those levels (straight lines between them), and each mark's top inside
        its labels column. Marks are meterMarkHeight tall. */
    inline constexpr int meterMarkCount = 7;
    inline constexpr const char* meterMarkTexts[meterMarkCount] { "0", "-5", "-10", "-20", "-30", "-40", "-inf" };
    inline constexpr float meterMarkDecibels[meterMarkCount] { 0.0f, -5.0f, -10.0f, -20.0f, -30.0f, -40.0f, -100.0f };
    inline constexpr float meterMarkPositions[meterMarkCount] { 1.0f, 0.91f, 0.81f, 0.62f, 0.42f, 0.22f, 0.0f };
    inline constexpr int meterMarkTops[meterMarkCount] { 0, 34, 70, 140, 215, 290, 360 };
    inline constexpr int meterMarkWidth = 60, meterMarkHeight = 12;

    // ---- Punch, Boost, Body, Heat
    inline constexpr Box punchSwitch { 160, 150, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box punchKnob { 117, 157, bigKnobFrame, bigKnobFrame };
    inline constexpr Box boostSwitch { 327, 150, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box boostKnob { 282, 157, bigKnobFrame, bigKnobFrame };
    inline constexpr Box boostModeBox { 313, 304, 101, 28 };
    inline constexpr Box boostFrequencySlider { 302, 348, 123, 48 };
    inline constexpr Box bodySwitch { 158, 411, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box bodyKnob { 117, 418, bigKnobFrame, bigKnobFrame };
    inline constexpr Box heatSwitch { 328, 411, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box heatKnob { 283, 418, bigKnobFrame, bigKnobFrame };
    inline constexpr Box heatModeBox { 313, 565, 101, 28 };

    // ---- Sizzle, Width, Clip, Magnitude
    inline constexpr Box sizzleSwitch { 902, 150, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box sizzleKnob { 856, 157, bigKnobFrame, bigKnobFrame };
    inline constexpr Box sizzleModeBox { 886, 304, 101, 28 };
    inline constexpr Box widthSwitch { 1070, 150, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box widthKnob { 1022, 157, bigKnobFrame, bigKnobFrame };
    inline constexpr Box widthHighPassSwitch { 1103, 314, switchFrameWidth, switchFrameHeight };
    inline constexpr Box widthFrequencySlot { 1040, 349, frequencySlotWidth, frequencySlotHeight };
    inline constexpr Box widthFrequencySlider { 1043, 348, 123, 48 };
    inline constexpr Box clipSwitch { 911, 411, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box clipKnob { 856, 418, bigKnobFrame, bigKnobFrame };
    inline constexpr Box clipModeSwitch { 922, 575, switchFrameWidth, switchFrameHeight };
    inline constexpr Box magnitudeKnob { 1022, 418, bigKnobFrame, bigKnobFrame };

    // ---- input and output gain
    inline constexpr Box inputKnob { 12, 548, inOutKnobFrame, inOutKnobFrame };
    inline constexpr Box outputKnob { 1234, 548, inOutKnobFrame, inOutKnobFrame };

    // ---- extra panel: Filter, EQ, Mix
    inline constexpr Box mixKnob { 885, 706, smallKnobFrame, smallKnobFrame };
    inline constexpr Box signalFlowSwitch { 1041, 744, verticalSwitchFrameWidth, verticalSwitchFrameHeight };
    inline constexpr Box polaritySwitch { 1127, 744, verticalSwitchFrameWidth, verticalSwitchFrameHeight };
    inline constexpr Box filterSwitch { 122, 703, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box filterRangeSlider { 183, 708, 230, 40 };
    inline constexpr Box tiltSlider { 190, 768, 226, 40 };
    inline constexpr Box eqSwitch { 467, 703, stageSwitchWidth, stageSwitchHeight };
    inline constexpr Box eqLowShelfGainKnob { 505, 706, smallKnobFrame, smallKnobFrame };
    inline constexpr Box eqLowShelfFrequencyKnob = eqLowShelfGainKnob;
    inline constexpr Box eqMidPeakGainKnob { 608, 706, smallKnobFrame, smallKnobFrame };
    inline constexpr Box eqMidPeakFrequencyKnob = eqMidPeakGainKnob;
    inline constexpr Box eqHighShelfGainKnob { 711, 706, smallKnobFrame, smallKnobFrame };
    inline constexpr Box eqHighShelfFrequencyKnob = eqHighShelfGainKnob;

    // ---- the sliders' thumbs and value bubbles
    /** The size our linear sliders draw their thumb at (that of slider_thumb.png), and how
        far below a track's top the thumb of the Tilt and filter range sliders is drawn. */
    inline constexpr int sliderThumbWidth = 10, sliderThumbHeight = 20;
    inline constexpr int sliderThumbOffsetY = 10;

    /** How far below its slider's top a slider's value bubble opens. */
    inline constexpr int frequencyFaderBubbleOffsetY = 65;
    inline constexpr int inOutKnobBubbleOffsetY = 110;
    inline constexpr int filterRangeBubbleOffsetY = 20;
    inline constexpr int tiltBubbleOffsetY = 90;

    // ---- the lava in the middle
    inline constexpr Box lavaFilmstrip { 467, 181, lavaFrame, lavaFrame };
    inline constexpr Box lavaGlow { 406, 122, lavaGlowWidth, lavaGlowHeight };

    // ---- knob arcs around the big knobs
    inline constexpr Box punchArc { 102, 141, knobArcFrame, knobArcFrame };
    inline constexpr Box boostArc { 268, 141, knobArcFrame, knobArcFrame };
    inline constexpr Box bodyArc { 102, 402, knobArcFrame, knobArcFrame };
    inline constexpr Box heatArc { 268, 402, knobArcFrame, knobArcFrame };
    inline constexpr Box sizzleArc { 841, 141, knobArcFrame, knobArcFrame };
    inline constexpr Box widthArc { 1007, 141, knobArcFrame, knobArcFrame };
    inline constexpr Box clipArc { 841, 402, knobArcFrame, knobArcFrame };
    inline constexpr Box magnitudeArc { 1007, 402, knobArcFrame, knobArcFrame };

    // ---- texts
    inline constexpr Box hintLabel { 462, 580, 360, 50 };
    inline constexpr Box punchCaption { 173, 148, 70, 20 };
    inline constexpr Box boostCaption { 341, 148, 70, 20 };
    inline constexpr Box sizzleCaption { 916, 148, 70, 20 };
    inline constexpr Box widthCaption { 1084, 148, 70, 20 };
    inline constexpr Box bodyCaption { 172, 409, 70, 20 };
    inline constexpr Box heatCaption { 344, 409, 70, 20 };
    inline constexpr Box clipCaption { 925, 409, 70, 20 };
    inline constexpr Box magnitudeCaption { 1053, 409, 90, 25 };
    inline constexpr Box highPassCaption { 1070, 310, 25, 20 };
    inline constexpr Box softCaption { 877, 572, 50, 20 };
    inline constexpr Box hardCaption { 954, 572, 50, 20 };
    inline constexpr Box frequencyCaption { 280, 740, 50, 20 };
    inline constexpr Box tiltCaption { 283, 800, 50, 20 };
    inline constexpr Box lowCaption { 534, 800, 50, 20 };
    inline constexpr Box midCaption { 641, 800, 50, 20 };
    inline constexpr Box highCaption { 740, 800, 50, 20 };
    inline constexpr Box mixCaption { 918, 800, 50, 20 };
    inline constexpr Box signalFlowCaption { 1000, 800, 100, 20 };
    inline constexpr Box polarityCaption { 1124, 800, 20, 20 };
    inline constexpr Box inCaption { 28, 600, 40, 40 };
    inline constexpr Box outCaption { 1240, 600, 40, 40 };
    inline constexpr Box filterTitle { 98, 758, 50, 70 };
    inline constexpr Box eqTitle { 454, 768, 50, 70 };
    inline constexpr Box mixTitle { 839, 767, 50, 70 };

    /** The tips overlay, which covers the whole canvas. */
    namespace TipsOverlay
    {
        /** Where the shade leaves the editor undimmed: the help button, the input knob with
            its caption, and the Magnitude knob with its caption. */
        inline constexpr Box spotlights[] { { 80, 5, 30, 30 }, { 20, 558, 38, 60 }, { 1030, 405, 144, 155 } };
        inline constexpr Box panel { 357, 228, 585, 270 };
        inline constexpr Box closeBox { 918, 235, 60, 64 };
        inline constexpr int toggleX = 525, toggleY = 440;

        /** The column of the tip's lines and the check box's caption, each lineHeight tall. */
        inline constexpr int textX = 340, textWidth = 600, lineHeight = 30, firstLineTop = 270;

        /** The help icon in the gap the tip's last line leaves, from the column's left and
            that line's top. */
        inline constexpr int iconX = 239, iconY = 33;
    }
}
