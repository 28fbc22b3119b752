/*
 * Pairs each named place of the editor with an accessor that reaches its component through
 * EditorParts, the rectangle the layout gives it on the canvas and whether it lies in the extra
 * panel. PlaceNames goes the other way: given a pixel of the window, it measures where each listed
 * component lies in the editor right now and names the one a person would see there. Accessors are
 * plain function pointers made from captureless lambdas, so the table needs no editor until an
 * accessor is called with one. PlaceNames draws each component alone only once and reuses that
 * image for later pixels.
 */
#pragma once

// The product editor's fixed layout as a table of named places: each control, caption and
// picture with its rectangle on the 1300 x 851 canvas, and whether it lies in the extra bottom
// panel. Sizes that come from images and filmstrip frames are those of our art. The layout
// test holds the editor to it; the picture checks name the places where a picture differs.

#include "EditorTestAccess.h"

#include <map>

namespace EditorPlaces
{
// One row of the layout table: the text PlaceNames reports, how to reach the component from an
// editor's parts, its expected rectangle in canvas pixels, and whether it belongs to the extra
// bottom panel.
struct Place
{
    const char* name;
    // A function pointer rather than a std::function, so each row is a plain aggregate.
    juce::Component* (*control) (EditorParts&);
    juce::Rectangle<int> canvas;
    bool inPanel;
};

// Takes the address of a part reached through EditorParts, including nested ones such as
// knobArcs.punchArc.
#define AT(member) [] (EditorParts& e) -> juce::Component* { return &e.member; }
// For parts the editor holds in a unique_ptr: yields the owned object through get().
#define AT_PTR(member) [] (EditorParts& e) -> juce::Component* { return e.member.get(); }
// Picks an entry of the captions array by index; the index is the caption's slot in that array.
#define CAPTION(i) [] (EditorParts& e) -> juce::Component* { return &e.captions[i]; }

// Table order breaks ties in PlaceNames: places of equal size, or at equal depth, keep the one
// listed first. The EQ gain and frequency sliders share the same rectangles, and the meters begin
// left of the canvas, at x = -17.
inline const Place places[] {
    { "main background", AT (backgroundComponent), { 0, 0, 1300, 665 }, false },
    { "extra-panel background", AT (bottomBackgroundComponent), { 0, 665, 1300, 186 }, true },
    { "expand button", AT (expandButton), { 640, 632, 21, 20 }, false },
    { "power button", AT (powerButton), { 11, 5, 27, 28 }, false },
    { "size button", AT (sizeButton), { 48, 8, 24, 24 }, false },
    { "size list", AT (editor.guiSizeComboBox), { 45, 0, 200, 30 }, false },
    { "menu button", AT (menuButton), { 82, 8, 25, 24 }, false },
    { "logo button", AT (logoButton), { 113, 8, 47, 24 }, false },
    { "preset bar", AT (presetBar), { 971, 0, 329, 41 }, false },
    { "input clip light", AT (inputClipIndicator), { 23, 139, 32, 32 }, false },
    { "output clip light", AT (outputClipIndicator), { 1245, 139, 32, 32 }, false },
    { "Punch switch", AT (punchSwitch), { 160, 150, 14, 15 }, false },
    { "punch knob", AT (punchSlider), { 117, 157, 160, 160 }, false },
    { "Boost switch", AT (boostSwitch), { 327, 150, 14, 15 }, false },
    { "boost knob", AT (boostSlider), { 282, 157, 160, 160 }, false },
    { "Boost mode", AT_PTR (boostModeBox), { 313, 304, 101, 28 }, false },
    { "boost frequency", AT (boostFrequencySlider), { 302, 348, 123, 48 }, false },
    { "Body switch", AT (bodySwitch), { 158, 411, 14, 15 }, false },
    { "body knob", AT (bodySlider), { 117, 418, 160, 160 }, false },
    { "Heat switch", AT (heatSwitch), { 328, 411, 14, 15 }, false },
    { "heat knob", AT (heatSlider), { 283, 418, 160, 160 }, false },
    { "Heat mode", AT_PTR (heatModeBox), { 313, 565, 101, 28 }, false },
    { "Sizzle switch", AT (sizzleSwitch), { 902, 150, 14, 15 }, false },
    { "sizzle knob", AT (sizzleSlider), { 856, 157, 160, 160 }, false },
    { "Sizzle mode", AT_PTR (sizzleModeBox), { 886, 304, 101, 28 }, false },
    { "Width switch", AT (widthSwitch), { 1070, 150, 14, 15 }, false },
    { "width knob", AT (widthSlider), { 1022, 157, 160, 160 }, false },
    { "width high-pass switch", AT (widthHighPassSwitch), { 1103, 314, 28, 12 }, false },
    { "width frequency slot", AT (widthFrequencyBaseComponent), { 1040, 349, 128, 17 }, false },
    { "width frequency", AT (widthFrequencySlider), { 1043, 348, 123, 48 }, false },
    { "Clip switch", AT (clipSwitch), { 911, 411, 14, 15 }, false },
    { "clip knob", AT (clipSlider), { 856, 418, 160, 160 }, false },
    { "clip mode switch", AT (clipModeSwitch), { 922, 575, 28, 12 }, false },
    { "magnitude knob", AT (magnitudeSlider), { 1022, 418, 160, 160 }, false },
    { "input knob", AT (inputSlider), { 12, 548, 54, 54 }, false },
    { "output knob", AT (outputSlider), { 1234, 548, 54, 54 }, false },
    { "mix knob", AT (mixSlider), { 885, 706, 102, 102 }, true },
    { "signal flow switch", AT (signalFlowSwitch), { 1041, 744, 12, 28 }, true },
    { "polarity switch", AT (polaritySwitch), { 1127, 744, 12, 28 }, true },
    { "Filter switch", AT (filterSwitch), { 122, 703, 14, 15 }, true },
    { "filter range", AT (filterRangeSlider), { 183, 708, 230, 40 }, true },
    { "tilt", AT (tiltSlider), { 190, 768, 226, 40 }, true },
    { "EQ switch", AT (eqSwitch), { 467, 703, 14, 15 }, true },
    { "EQ low shelf gain", AT (eqLowShelfGainSlider), { 505, 706, 102, 102 }, true },
    { "EQ low shelf frequency", AT (eqLowShelfFrequencySlider), { 505, 706, 102, 102 }, true },
    { "EQ mid peak gain", AT (eqMidPeakGainSlider), { 608, 706, 102, 102 }, true },
    { "EQ mid peak frequency", AT (eqMidPeakFrequencySlider), { 608, 706, 102, 102 }, true },
    { "EQ high shelf gain", AT (eqHighShelfGainSlider), { 711, 706, 102, 102 }, true },
    { "EQ high shelf frequency", AT (eqHighShelfFrequencySlider), { 711, 706, 102, 102 }, true },
    { "lava", AT_PTR (lavaFilmstrip), { 467, 181, 365, 365 }, false },
    { "lava glow", AT (lavaGlowComponent), { 406, 122, 492, 467 }, false },
    { "Punch arc", AT (knobArcs.punchArc), { 102, 141, 190, 190 }, false },
    { "Boost arc", AT (knobArcs.boostArc), { 268, 141, 190, 190 }, false },
    { "Body arc", AT (knobArcs.bodyArc), { 102, 402, 190, 190 }, false },
    { "Heat arc", AT (knobArcs.heatArc), { 268, 402, 190, 190 }, false },
    { "Sizzle arc", AT (knobArcs.sizzleArc), { 841, 141, 190, 190 }, false },
    { "Width arc", AT (knobArcs.widthArc), { 1007, 141, 190, 190 }, false },
    { "Clip arc", AT (knobArcs.clipArc), { 841, 402, 190, 190 }, false },
    { "Magnitude arc", AT (knobArcs.magnitudeArc), { 1007, 402, 190, 190 }, false },
    { "input meter", AT_PTR (inputMeter), { -17, 125, 114, 475 }, false },
    { "output meter", AT_PTR (outputMeter), { 1203, 125, 114, 475 }, false },
    { "hint line", AT (hintLabel), { 462, 580, 360, 50 }, false },
    { "PUNCH", CAPTION (0), { 173, 148, 70, 20 }, false },
    { "BOOST", CAPTION (1), { 341, 148, 70, 20 }, false },
    { "BODY", CAPTION (2), { 172, 409, 70, 20 }, false },
    { "HEAT", CAPTION (3), { 344, 409, 70, 20 }, false },
    { "SIZZLE", CAPTION (4), { 916, 148, 70, 20 }, false },
    { "WIDTH", CAPTION (5), { 1084, 148, 70, 20 }, false },
    { "CLIP", CAPTION (6), { 925, 409, 70, 20 }, false },
    { "MAGNITUDE", CAPTION (7), { 1053, 409, 90, 25 }, false },
    { "IN", CAPTION (8), { 28, 600, 40, 40 }, false },
    { "OUT", CAPTION (9), { 1240, 600, 40, 40 }, false },
    { "HP", CAPTION (10), { 1070, 310, 25, 20 }, false },
    { "SOFT", CAPTION (11), { 877, 572, 50, 20 }, false },
    { "HARD", CAPTION (12), { 954, 572, 50, 20 }, false },
    { "FREQ", CAPTION (13), { 280, 740, 50, 20 }, true },
    { "TILT", CAPTION (14), { 283, 800, 50, 20 }, true },
    { "LOW", CAPTION (15), { 534, 800, 50, 20 }, true },
    { "MID", CAPTION (16), { 641, 800, 50, 20 }, true },
    { "HIGH", CAPTION (17), { 740, 800, 50, 20 }, true },
    { "MIX caption", CAPTION (18), { 918, 800, 50, 20 }, true },
    { "SIGNAL FLOW", CAPTION (19), { 1000, 800, 100, 20 }, true },
    { "polarity caption", CAPTION (20), { 1124, 800, 20, 20 }, true },
    { "FILTER title", AT (filterTitle), { 98, 758, 50, 70 }, true },
    { "EQ title", AT (eqTitle), { 454, 768, 50, 70 }, true },
    { "MIX title", AT (mixTitle), { 839, 767, 50, 70 }, true },
    { "input meter marks", AT (inputMeterLabels), { 55, 177, 60, 380 }, false },
    { "output meter marks", AT (outputMeterLabels), { 1185, 177, 60, 380 }, false },
};

#undef AT
#undef AT_PTR
#undef CAPTION

/** Names the place a pixel of the window belongs to: of the places the layout puts there
    and that show, the one on top of those that draw at or next to the pixel (what a person
    sees there), else the smallest one. */
class PlaceNames
{
public:
    // Builds its own EditorParts from the editor, so each accessor in the table can be called on
    // it.
    explicit PlaceNames (KestruneMorvekAudioProcessorEditor& e) : editor (e), parts (e) {}

    juce::String operator() (juce::Point<int> pixel)
    {
        // smallest is the fallback answer; topDrawing, when found, wins over it.
        const Place* smallest = nullptr;
        const Place* topDrawing = nullptr;
        // Depth is measured among the direct children of viewContainer; getIndexOfChildComponent
        // gives -1 for a component that is not a direct child, which ranks it below every direct
        // child.
        auto& view = editor.mainContainer.viewContainer;
        const auto size = [] (const Place* p) { return p->canvas.getWidth() * p->canvas.getHeight(); };
        const auto depth = [&] (const Place* p) { return view.getIndexOfChildComponent (p->control (parts)); };

        for (const auto& place : places)
        {
            auto* control = place.control (parts);
            // The area comes from where the component lies now in the editor, not from its canvas
            // rectangle, so names follow the actual layout at the window's scale.
            const auto area = windowArea (*control);

            if (! showsInView (*control) || ! area.contains (pixel))
                continue;

            // Strict < keeps the earlier row on equal sizes; for example, "EQ low shelf gain" and
            // "EQ low shelf frequency" are both 102 x 102 at (505, 706), so the gain slider is the
            // fallback there.
            if (smallest == nullptr || size (&place) < size (smallest))
                smallest = &place;

            // The pixel is made relative to the component's window area before asking whether it
            // draws there; among the places that draw, the higher child index is the one drawn on
            // top.
            if (draws (*control, pixel - area.getPosition()) && (topDrawing == nullptr || depth (&place) > depth (topDrawing)))
                topDrawing = &place;
        }

        if (topDrawing != nullptr) return topDrawing->name;
        if (smallest != nullptr)   return smallest->name;
        return "outside every place";
    }

private:
    // Walks up from the component to the editor, not to the desktop, because the editor is not on
    // screen and isShowing would be false for everything.
    bool showsInView (juce::Component& c)
    {
        // the editor is drawn off screen, so "showing" means visible up to the editor
        for (auto* p = &c; p != nullptr && p != &editor; p = p->getParentComponent())
            if (! p->isVisible())
                return false;
        return true;
    }

    juce::Rectangle<int> windowArea (juce::Component& c)
    {
        // getLocalArea converts through every parent and transform, so a scaled editor gives
        // scaled rectangles in editor pixels.
        return editor.getLocalArea (&c, c.getLocalBounds());
    }

    /** Whether the component, drawn alone at the window's scale, puts ink on the pixel or
        close to it: where a text or a pointer moved, the old ink lies beside the new. */
    bool draws (juce::Component& c, juce::Point<int> pixel)
    {
        // operator[] inserts a null image the first time a component is looked up, so isNull marks
        // a component not drawn yet.
        auto& alone = drawnAlone[&c];

        if (alone.isNull())
        {
            // The scale maps component pixels to window pixels, e.g. a knob 160 wide shown 240
            // wide is drawn at 1.5; jmax keeps a zero-width component from dividing by zero.
            const auto scale = (float) windowArea (c).getWidth() / (float) juce::jmax (1, c.getWidth());
            alone = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
        }

        // A square of side 2 * nearInk + 1 = 7 centred on the pixel, clipped to the image; e.g.
        // pixel (1, 1) gives (-2, -2, 7, 7), clipped to (0, 0, 5, 5).
        const auto near = juce::Rectangle<int> (pixel.x - nearInk, pixel.y - nearInk, 2 * nearInk + 1, 2 * nearInk + 1)
                              .getIntersection (alone.getBounds());

        for (int y = near.getY(); y < near.getBottom(); ++y)
            for (int x = near.getX(); x < near.getRight(); ++x)
                if (alone.getPixelAt (x, y).getAlpha() > 0)
                    return true;

        return false;
    }

    static constexpr int nearInk = 3;   // window pixels

    KestruneMorvekAudioProcessorEditor& editor;
    EditorParts parts;
    // Keyed by component, one image each, drawn on first use and kept for the life of this object.
    std::map<juce::Component*, juce::Image> drawnAlone;
};
}
