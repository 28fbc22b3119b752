// Contact sheet of the editor's pictures: writes one PNG that shows, at 1:1, the editor's
// canvas put together from the pictures at the layout's positions (extra panel open, every
// knob, arc, meter and switch at a different value), then every filmstrip at several frames
// and every single picture on the editor's ground, each with its name.
//
//   morvek-contact-sheet <images folder> <output.png>
//
// tools/contact_sheet.sh builds and runs it on resources/images.

#include "ui/product/MorvekEditorLayout.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_events/juce_events.h>

#include <iostream>
#include <map>

namespace
{
    namespace L = MorvekEditorLayout;

    // Filled behind every strip frame and single picture, so that their transparent parts show
    // against this ground and not against the sheet's own colour.
    const juce::Colour ground { 0xff17191a };
    // Used by every caption and rotated title on the composed canvas; the sheet's own headings are
    // drawn in white or grey instead.
    const juce::Colour captionColour { 0xff747d81 };
    const juce::Colour sheetColour { 0xff0b0c0d };

    // The loaded PNGs, keyed by bare file name. A name that is not present yields a null Image, so
    // every helper below has to cope with null pictures.
    struct Pictures
    {
        std::map<juce::String, juce::Image> byName;

        // Unlike std::map's own operator[], this lookup never inserts, which is why it can be
        // const: a missing name returns an empty juce::Image.
        juce::Image operator[] (const juce::String& name) const
        {
            const auto found = byName.find (name);
            return found == byName.end() ? juce::Image() : found->second;
        }
    };

    // Filmstrip frames are stacked top to bottom, each as wide as the strip and height / frames
    // tall, using integer division. For example, a 101-frame strip that is 8080 pixels tall has
    // 80-pixel frames, and index 3 starts at y = 240. A null strip or a frame count below 1 gives
    // a null image.
    juce::Image frameOf (const juce::Image& strip, int frames, int index)
    {
        if (strip.isNull() || frames < 1)
            return {};
        const auto h = strip.getHeight() / frames;
        return strip.getClippedImage ({ 0, index * h, strip.getWidth(), h });
    }

    /** The frame a filmstrip shows for a value 0..1. */
    juce::Image frameFor (const juce::Image& strip, int frames, float value)
    {
        // The value is truncated, not rounded, to a frame index. For example, 0.62 on 101 frames
        // gives (int) (100 * 0.62) = 62, and 0.955 gives 95. Only a value of exactly 1.0 reaches
        // the last frame.
        return frameOf (strip, frames, (int) ((float) (frames - 1) * value));
    }

    // Draws at the box's top-left corner at the picture's own size; the box's width and height are
    // ignored. Invalid pictures are skipped, so a missing file leaves a gap instead of stopping
    // the sheet. Opacity is reset to 1 afterwards so that later drawing is not faded.
    void place (juce::Graphics& g, const juce::Image& image, const L::Box& box, float opacity = 1.0f)
    {
        if (image.isValid())
        {
            g.setOpacity (opacity);
            g.drawImageAt (image, box.x, box.y);
            g.setOpacity (1.0f);
        }
    }

    void caption (juce::Graphics& g, const juce::Font& font, const juce::String& text, const L::Box& box, float height,
                  juce::Justification justification = juce::Justification::topLeft, float minimumScale = 0.7f)
    {
        // as a JUCE label draws: a 5-unit border left and right, 1 above and below, as many
        // lines as fit, squeezed down to the minimum horizontal scale
        g.setColour (captionColour);
        g.setFont (font.withHeight (height));
        // Works out how many caption lines of this height fit inside the box less its 2-pixel
        // border, with at least one. For example, a 40-tall box at height 18 gives (int) (38 / 18)
        // = 2 lines.
        const auto lines = std::max (1, (int) ((float) (box.height - 2) / height));
        g.drawFittedText (text, box.x + 5, box.y + 1, box.width - 10, box.height - 2, justification, lines, minimumScale);
    }

    // Lays the text out on one line with an effectively unlimited width so it is never curtailed,
    // then turns the glyphs into a path. The path is rotated a quarter turn anticlockwise about
    // its own centre, then shifted by a quarter of the box's width and half its height, plus the
    // box's corner.
    void rotatedTitle (juce::Graphics& g, const juce::Font& font, const juce::String& text, const L::Box& box)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addCurtailedLineOfText (font.withHeight (16.0f), text, 0.0f, 0.0f, 1.0e10f, false);
        juce::Path path;
        glyphs.createPath (path);
        const auto centre = path.getBounds().getCentre();
        path.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y)
                                 .translated ((float) box.width * 0.25f + (float) box.x, (float) box.height * 0.5f + (float) box.y));
        g.setColour (captionColour);
        g.fillPath (path);
    }

    /** The editor's canvas with the extra panel open, put together as the editor places it,
        at a scale of the window (the editor scales its whole canvas with a transform). */
    juce::Image composeEditor (const Pictures& p, const juce::Font& font, float scale)
    {
        // The image is the layout's canvas size times the scale, rounded; at 0.8 it is four fifths
        // of the full size in each direction. The scale transform is added after the black fill,
        // so every layout coordinate below stays in unscaled canvas units.
        juce::Image canvas (juce::Image::RGB, juce::roundToInt (L::canvasWidth * scale), juce::roundToInt (L::expandedCanvasHeight * scale), true);
        juce::Graphics g (canvas);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (scale));

        // Drawing order is stacking order: the backgrounds go first because everything placed
        // later paints over them.
        place (g, p["background.png"], L::mainBackground);
        place (g, p["bottom_background.png"], L::extraPanelBackground);
        place (g, p["bottom_arrow_up_idle.png"], L::expandButton);
        place (g, p["knob_power_on.png"], L::powerButton);
        place (g, p["icon_resize_idle.png"], L::sizeButton);
        place (g, p["icon_help_idle.png"], L::menuButton);
        place (g, p["kestrune_logo_idle.png"], L::logoButton);
        place (g, p["clip_indicator_on.png"], L::inputClipLight);
        place (g, p["clip_indicator_off.png"], L::outputClipLight);
        place (g, p["width_frequency_slider_base.png"], L::widthFrequencySlot);

        const auto big = p["knob_strip_big.png"];
        const auto small = p["knob_strip_small.png"];
        const auto inOut = p["knob_strip_in_out.png"];
        const auto ring = p["big_knob_ring.png"];
        const auto widthRing = p["width_knob_ring.png"];
        const auto thumb = p["slider_thumb.png"];
        const auto bar = p["big_horizontal_bar.png"];
        const auto stageOn = p["power_button_idle.png"];
        const auto stageOff = p["power_button_off.png"];
        const auto switchStrip = p["switch_horizontal_strip.png"];
        const auto verticalStrip = p["switch_vertical_strip.png"];

        // For each big knob: its own box, its arc ring's box, its stage switch's box, the value
        // shown, and whether that stage switch is drawn on.
        struct BigKnob { L::Box knob, arc, stageSwitch; float value; bool on; };
        const BigKnob bigKnobs[] {
            { L::punchKnob, L::punchArc, L::punchSwitch, 0.0f, false },
            { L::boostKnob, L::boostArc, L::boostSwitch, 0.35f, true },
            { L::bodyKnob, L::bodyArc, L::bodySwitch, 0.62f, true },
            { L::heatKnob, L::heatArc, L::heatSwitch, 1.0f, true },
            { L::sizzleKnob, L::sizzleArc, L::sizzleSwitch, 0.2f, true },
            { L::widthKnob, L::widthArc, L::widthSwitch, 0.8f, true },
            { L::clipKnob, L::clipArc, L::clipSwitch, 0.5f, false },
            { L::magnitudeKnob, L::magnitudeArc, L::magnitudeKnob, 0.9f, true },
        };

        for (const auto& k : bigKnobs)
        {
            // The magnitude entry passes its knob box as its switch box, so this x comparison
            // draws no stage switch for it. Only x is compared.
            if (k.stageSwitch.x != k.knob.x)
                place (g, k.on ? stageOn : stageOff, k.stageSwitch);
            place (g, frameFor (big, 101, k.value), k.knob);
        }

        // With two-frame strips, frameFor maps 1.0 to frame 1 and 0.0 to frame 0.
        place (g, frameFor (switchStrip, 2, 1.0f), L::widthHighPassSwitch);
        place (g, frameFor (switchStrip, 2, 0.0f), L::clipModeSwitch);
        place (g, frameFor (inOut, 51, 0.5f), L::inputKnob);
        place (g, frameFor (inOut, 51, 0.8f), L::outputKnob);
        place (g, frameFor (small, 101, 0.7f), L::mixKnob);
        // the vertical switches run inverted: frame 0 shows the "on" value
        place (g, frameOf (verticalStrip, 2, 0), L::signalFlowSwitch);
        place (g, frameOf (verticalStrip, 2, 1), L::polaritySwitch);
        // The filter and EQ switches reuse the stage switch's single on and off pictures, not a
        // filmstrip.
        place (g, stageOn, L::filterSwitch);
        place (g, stageOff, L::eqSwitch);
        place (g, frameFor (small, 101, 0.5f), L::eqLowShelfGainKnob);
        place (g, frameFor (small, 101, 0.25f), L::eqMidPeakGainKnob);
        place (g, frameFor (small, 101, 1.0f), L::eqHighShelfGainKnob);

        // linear sliders: the thumb (10 x 20) travels inside the slider less half its width
        const auto thumbAt = [&] (const L::Box& slider, float value, int offsetY)
        {
            // The thumb's centre travels from 5 to width − 5. For example, on a 200-wide slider a
            // value of 0.3 puts the centre at 5 + 190 * 0.3 = 62, and the thumb is drawn from x +
            // 57. The returned centre is not used by any caller here.
            const auto lo = 5.0f, hi = (float) slider.width - 5.0f;
            const auto centre = lo + (hi - lo) * value;
            g.drawImageAt (thumb, slider.x + (int) (centre - 5.0f), slider.y + offsetY);
            return centre;
        };

        // filter range: the bar between the two thumbs
        {
            const auto& s = L::filterRangeSlider;
            // Both thumb centres are fixed at 50 and 170 pixels in from the slider's left. The bar
            // is rescaled 24 pixels wider than the slider, and a 121-pixel slice of it, starting
            // at x = 45, is drawn from the first thumb's centre to the second's.
            const auto a = 50.0f, b = 170.0f;
            const auto scaled = bar.rescaled (24 + s.width, s.height);
            g.drawImage (scaled, s.x + (int) a, s.y, (int) (b - a + 1), s.height, (int) (a - 5), 0, (int) (b - a + 1), s.height);
            g.drawImageAt (thumb, s.x + (int) a - 5, s.y + 10);
            g.drawImageAt (thumb, s.x + (int) b - 5, s.y + 10);
        }
        // tilt: the bar fills from the middle to the thumb
        {
            const auto& s = L::tiltSlider;
            const auto scaled = bar.rescaled (s.width, s.height);
            // Uses the same centre formula as thumbAt with the same 0.72, so the filled bar ends
            // exactly under the thumb. For example, a 200-wide slider gives middle 100, centre
            // 141.8, and a bar 41 pixels wide. The bar only has width because the value lies right
            // of the middle.
            const auto middle = (float) s.width * 0.5f;
            const auto centre = 5.0f + ((float) s.width - 10.0f) * 0.72f;
            g.drawImage (scaled, s.x + (int) middle, s.y, (int) (centre - middle), s.height, 0, 0, (int) (centre - middle), s.height);
            thumbAt (s, 0.72f, 10);
        }
        thumbAt (L::boostFrequencySlider, 0.3f, 0);
        thumbAt (L::widthFrequencySlider, 0.65f, 0);

        // 16 frames at 0.6 shows frame (int) (15 * 0.6) = 9, with the glow laid over it at 85 %
        // opacity.
        place (g, frameFor (p["lava_animation_strip.png"], 16, 0.6f), L::lavaFilmstrip);
        place (g, p["lava_glow.png"], L::lavaGlow, 0.85f);

        // The arc values repeat the big knobs' values so each ring agrees with its knob. Only the
        // width arc uses the separate width ring strip.
        struct Arc { L::Box box; float value; bool width; };
        for (const auto& a : { Arc { L::punchArc, 0.0f, false }, Arc { L::boostArc, 0.35f, false }, Arc { L::bodyArc, 0.62f, false },
                               Arc { L::heatArc, 1.0f, false }, Arc { L::sizzleArc, 0.2f, false }, Arc { L::widthArc, 0.8f, true },
                               Arc { L::clipArc, 0.5f, false }, Arc { L::magnitudeArc, 0.9f, false } })
            place (g, frameFor (a.width ? widthRing : ring, 101, a.value), a.box);

        const auto meter = p["meter_strip.png"];
        place (g, frameFor (meter, 101, 0.62f), L::inputMeter);    // -20 dB
        place (g, frameFor (meter, 101, 0.955f), L::outputMeter);  // -2.5 dB

        // texts, as the editor's labels will draw them
        const std::pair<const char*, L::Box> captions[] {
            { "PUNCH", L::punchCaption }, { "BOOST", L::boostCaption }, { "SIZZLE", L::sizzleCaption }, { "WIDTH", L::widthCaption },
            { "BODY", L::bodyCaption }, { "HEAT", L::heatCaption }, { "CLIP", L::clipCaption }, { "MAGNITUDE", L::magnitudeCaption },
            { "FREQ", L::frequencyCaption }, { "TILT", L::tiltCaption }, { "LOW", L::lowCaption }, { "MID", L::midCaption },
            { "HIGH", L::highCaption }, { "MIX", L::mixCaption }, { "SIGNAL FLOW", L::signalFlowCaption }, { "IN", L::inCaption },
            { "OUT", L::outCaption } };
        // The main captions are drawn at height 18, with the label-like border, line count and
        // squeeze handled by caption().
        for (const auto& [text, box] : captions)
            caption (g, font, text, box, 18.0f);
        // These shorter captions are drawn at height 16 and are converted from UTF-8, since their
        // texts are given as UTF-8 bytes.
        for (const auto& [text, box] : { std::pair<const char*, L::Box> { "HP", L::highPassCaption }, { "SOFT", L::softCaption },
                                         { "HARD", L::hardCaption }, { "\xc3\x98", L::polarityCaption } })
            caption (g, font, juce::String::fromUTF8 (text), box, 16.0f);

        // A minimum scale of 1 means the hint is never squeezed sideways; if it is too long it
        // wraps onto further lines instead.
        caption (g, font, "4 saturation modes to add warmth and harmonics to your sound", L::hintLabel, 20.0f, juce::Justification::centredTop, 1.0f);

        for (const auto& [text, box] : { std::pair<const char*, L::Box> { "FILTER", L::filterTitle }, { "EQ", L::eqTitle }, { "MIX", L::mixTitle } })
            rotatedTitle (g, font, text, box);

        // Each meter's marks are placed by their offset from the top of their column:
        // left-justified in the input column, right-justified in the output column.
        for (const auto& [column, justification] : { std::pair<L::Box, juce::Justification> { L::inputMeterLabels, juce::Justification::left },
                                                     { L::outputMeterLabels, juce::Justification::right } })
            for (int i = 0; i < L::meterMarkCount; ++i)
                caption (g, font, L::meterMarkTexts[i], { column.x, column.y + L::meterMarkTops[i], L::meterMarkWidth, L::meterMarkHeight },
                         14.0f, justification);

        // The mode's text sits in the first 80 pixels of the box, and the drop-down arrow is drawn
        // 85 pixels in and 12 down.
        const auto modeBox = [&] (const char* text, const L::Box& box)
        {
            caption (g, font, text, { box.x, box.y, 80, box.height }, 16.0f, juce::Justification::left);
            g.drawImageAt (p["dropdown_arrow_down.png"], box.x + 85, box.y + 12);
        };
        modeBox ("KICK 2", L::boostModeBox);
        modeBox ("DEMON", L::heatModeBox);
        modeBox ("CRUSH", L::sizzleModeBox);

        // the preset bar
        const auto bar0 = L::presetBar;
        g.drawImageAt (p["icon_load_preset_idle.png"], bar0.x + L::PresetBar::loadButton.x, bar0.y + L::PresetBar::loadButton.y);
        g.drawImageAt (p["icon_save_preset_hover.png"], bar0.x + L::PresetBar::saveButton.x, bar0.y + L::PresetBar::saveButton.y);
        g.drawImageAt (p["previous_preset_idle.png"], bar0.x + L::PresetBar::previousButton.x, bar0.y + L::PresetBar::previousButton.y);
        g.drawImageAt (p["next_preset_idle.png"], bar0.x + L::PresetBar::nextButton.x, bar0.y + L::PresetBar::nextButton.y);
        caption (g, font, "Default", L::Box { bar0.x + L::PresetBar::nameLabel.x, bar0.y + L::PresetBar::nameLabel.y,
                                              L::PresetBar::nameLabel.width, L::PresetBar::nameLabel.height }, 16.45f, juce::Justification::left);
        return canvas;
    }

    // One sheet row: which strip file, how many frames it holds, and which frame indices to lay
    // side by side.
    struct Strip { const char* name; int frames; std::vector<int> shown; };

    // The picture's height plus room for the 20-pixel heading at the top of the row; the pictures
    // start 22 pixels below the row's top.
    int sheetRowHeight (int pictureHeight) { return pictureHeight + 26; }
}

int main (int argc, char** argv)
{
    // Created before the argument check because image loading, fonts and Graphics all need JUCE
    // initialised.
    const juce::ScopedJuceInitialiser_GUI juceSystem;

    // Exit code 2 means wrong usage; 1 means the sheet could not be written.
    if (argc != 3)
    {
        std::cerr << "usage: morvek-contact-sheet <images folder> <output.png>\n";
        return 2;
    }

    // Relative arguments are resolved against the working directory; absolute ones are used as
    // given.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (argv[1]);
    const auto output = cwd.getChildFile (argv[2]);

    Pictures pictures;
    // Reads only the folder's own *.png files, not its subfolders. A file that fails to decode is
    // still stored, as a null image.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.png"))
        pictures.byName[file.getFileName()] = juce::ImageFileFormat::loadFrom (file);

    // Every caption uses the typeface loaded from this one font file.
    const juce::File fontFile ("/usr/share/fonts/opentype/inter/InterDisplay-Regular.otf");
    juce::MemoryBlock fontData;
    fontFile.loadFileAsData (fontData);
    const juce::Font font (juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize()));

    // The lava strip appears twice; its second row shows the wrap from the last frame back to the
    // first. The width ring's row brackets its middle frame with 49, 50 and 51.
    const std::vector<Strip> strips {
        { "knob_strip_big.png", 101, { 0, 1, 25, 50, 75, 99, 100 } },
        { "big_knob_ring.png", 101, { 0, 1, 25, 50, 75, 99, 100 } },
        { "width_knob_ring.png", 101, { 0, 25, 49, 50, 51, 75, 100 } },
        { "knob_strip_small.png", 101, { 0, 1, 25, 50, 75, 99, 100 } },
        { "knob_strip_in_out.png", 51, { 0, 1, 12, 25, 38, 49, 50 } },
        { "meter_strip.png", 101, { 0, 1, 22, 42, 62, 81, 91, 100 } },
        { "lava_animation_strip.png", 16, { 0, 5, 10, 15 } },
        { "lava_animation_strip.png", 16, { 15, 0, 1 } },
        { "switch_horizontal_strip.png", 2, { 0, 1 } },
        { "switch_vertical_strip.png", 2, { 0, 1 } },
    };

    // Two versions of the editor are drawn: at full size and at the 0.8 scale.
    const auto editor = composeEditor (pictures, font, 1.0f);
    const auto smallEditor = composeEditor (pictures, font, 0.8f);

    // lay out: the editor, then one row per filmstrip, then the single pictures in rows
    // as wide as the widest row, so no frame of a strip is cut off at the right
    const int margin = 20, frameGap = 6;
    // The sheet is as wide as its widest row. A strip row showing n frames is n * (frameWidth +
    // gap) − gap wide; for example, 7 frames that are 80 wide give 7 * 86 − 6 = 596.
    int contentWidth = L::canvasWidth;

    for (const auto& s : strips)
        contentWidth = std::max (contentWidth, (int) s.shown.size() * (pictures[s.name].getWidth() + frameGap) - frameGap);

    const int sheetWidth = contentWidth + 2 * margin;
    // Each height term here must match a step of the drawing code below exactly; otherwise the
    // bottom of the sheet is cut off.
    int height = margin + 24 + editor.getHeight() + margin + 24 + smallEditor.getHeight() + margin;

    for (const auto& s : strips)
        height += sheetRowHeight (pictures[s.name].getHeight() / s.frames) + margin;

    // The single pictures are every loaded picture that no strip row names, taken in the map's
    // sorted name order.
    std::vector<juce::String> singles;
    for (const auto& [name, image] : pictures.byName)
        if (std::none_of (strips.begin(), strips.end(), [&] (const Strip& s) { return name == s.name; }))
            singles.push_back (name);

    // singles flow left to right, wrapping
    struct Placed { juce::String name; int x, y; };
    std::vector<Placed> placed;
    {
        // Here y is measured from the top of the singles area. Each cell is at least 150 wide so
        // its caption has room, and a picture that would pass the right margin starts a new row
        // below the tallest picture of the previous row.
        int x = margin, y = 0, rowHeight = 0;
        for (const auto& name : singles)
        {
            const auto image = pictures[name];
            const auto w = std::max (image.getWidth(), 150);
            if (x + w > sheetWidth - margin)
            {
                x = margin;
                y += rowHeight + margin;
                rowHeight = 0;
            }
            placed.push_back ({ name, x, y });
            x += w + margin;
            rowHeight = std::max (rowHeight, sheetRowHeight (image.getHeight()));
        }
        // Adds the last row, which the wrapping loop never closes.
        height += y + rowHeight + margin;
    }

    juce::Image sheet (juce::Image::RGB, sheetWidth, height, true);
    juce::Graphics g (sheet);
    g.fillAll (sheetColour);
    g.setFont (font.withHeight (14.0f));

    // From here on, y follows the same steps as the height computed above.
    int y = margin;
    g.setColour (juce::Colours::white);
    g.drawText ("editor canvas, extra panel open (1300 x 851)", margin, y, 800, 20, juce::Justification::left);
    y += 24;
    g.drawImageAt (editor, margin, y);
    y += editor.getHeight() + margin;
    g.setColour (juce::Colours::white);
    g.drawText ("the same at the \"Small\" size, scale 0.8", margin, y, 800, 20, juce::Justification::left);
    y += 24;
    g.drawImageAt (smallEditor, margin, y);
    y += smallEditor.getHeight() + margin;

    for (const auto& s : strips)
    {
        const auto strip = pictures[s.name];
        // The frame height uses the same integer division as frameOf, so the ground fill matches
        // the frame that is drawn over it.
        const auto frameW = strip.getWidth(), frameH = strip.getHeight() / s.frames;
        g.setColour (juce::Colours::white);
        g.drawText (juce::String (s.name) + "  " + juce::String (strip.getWidth()) + " x " + juce::String (strip.getHeight())
                        + ", " + juce::String (s.frames) + " frames of " + juce::String (frameW) + " x " + juce::String (frameH),
                    margin, y, 900, 20, juce::Justification::left);
        int x = margin;
        for (auto index : s.shown)
        {
            g.setColour (ground);
            g.fillRect (x, y + 22, frameW, frameH);
            g.drawImageAt (frameOf (strip, s.frames, index), x, y + 22);
            g.setColour (juce::Colours::grey);
            // Each frame's index is written in grey over its bottom-left corner.
            g.drawText (juce::String (index), x, y + 22 + frameH - 14, 30, 14, juce::Justification::left);
            x += frameW + frameGap;
        }
        // Advances by the same amount that each strip added to the height.
        y += sheetRowHeight (frameH) + margin;
    }

    // Now y is the top of the singles area, and each picture is drawn at its precomputed offset
    // from it.
    for (const auto& p : placed)
    {
        const auto image = pictures[p.name];
        g.setColour (juce::Colours::white);
        g.setFont (font.withHeight (12.0f));
        g.drawText (p.name + " " + juce::String (image.getWidth()) + "x" + juce::String (image.getHeight()), p.x, y + p.y, 300, 18,
                    juce::Justification::left);
        g.setColour (ground);
        g.fillRect (p.x, y + p.y + 22, image.getWidth(), image.getHeight());
        g.drawImageAt (image, p.x, y + p.y + 22);
    }

    // Deleted first because juce::FileOutputStream writes after an existing file's contents;
    // without this, an old sheet would be followed by the new PNG.
    output.deleteFile();
    juce::FileOutputStream out (output);
    // Either failing to open the file or failing to encode the PNG ends the run with code 1.
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet, out))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    // On success, only the full path of the output is printed on standard output.
    std::cout << output.getFullPathName() << "\n";
    return 0;
}
