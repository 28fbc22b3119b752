// The editor's embedded pictures and font: every picture at the size the editor lays out by,
// filmstrips whose frames mean the values the editor picks them for, the committed pictures
// exactly what our generator draws today, and the decoded strips held once per process.

#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ArtCatalogue.h"
#include "ui/widgets/QBXImageLoader.h"

#include <cmath>
#include <set>

namespace
{
    // Looks the name up among the embedded resources and decodes it, returning a null image when
    // no resource has that name.
    juce::Image decodeResource (const juce::String& resourceName)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);

        if (data == nullptr)
            return {};

        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    // Embedded names replace each dot of the file name with an underscore, so background.png
    // becomes background_png.
    juce::String resourceNameOf (const juce::String& fileName) { return fileName.replaceCharacter ('.', '_'); }

    // Frames stack from the top, each strip height / frames rows high by integer division. The
    // meter's 47975 rows over 101 frames gives 475-row frames, with frame 100 starting at row
    // 47500.
    juce::Image frameOf (const juce::Image& strip, int frames, int index)
    {
        const auto h = strip.getHeight() / frames;
        return strip.getClippedImage ({ 0, index * h, strip.getWidth(), h });
    }

    /** Sum over all pixels of the absolute channel differences (alpha included), per pixel. */
    double meanDifference (const juce::Image& a, const juce::Image& b)
    {
        // Each channel runs from 0 to 255, so the mean per pixel ranges from 0 to 1020. Only a's
        // size drives the loops, so b must be at least as large.
        double sum = 0;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto ca = da.getPixelColour (x, y), cb = db.getPixelColour (x, y);
                sum += std::abs (ca.getRed() - cb.getRed()) + std::abs (ca.getGreen() - cb.getGreen())
                     + std::abs (ca.getBlue() - cb.getBlue()) + std::abs (ca.getAlpha() - cb.getAlpha());
            }

        return sum / (a.getWidth() * a.getHeight());
    }

    // Counts every pixel whose colour differs at all, over a's size.
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                    ++count;

        return count;
    }

    /** A pixel in the warm accent: clearly red-dominant and bright enough to read as lit. */
    bool isWarmLit (juce::Colour c)
    {
        // Alpha must be over half, and red over 170 and more than 90 above blue; green is not
        // checked.
        return c.getAlpha() > 128 && c.getRed() > 170 && c.getRed() > c.getBlue() + 90;
    }

    // Perceived brightness is scaled by alpha, so transparent pixels count as dark.
    float luminance (juce::Colour c) { return c.getPerceivedBrightness() * c.getFloatAlpha(); }

    // Uses π to eight decimals, which is enough for the degree tolerances here.
    constexpr float degrees (float radians) { return radians * 180.0f / 3.14159265f; }

    // Every picture the editor embeds, as its layout and the image list give them.
    struct Listed { const char* resource; int width, height; };

    // Strip heights are frame count × frame height; for example, 101 × 160 = 16160 for the big
    // knob.
    const Listed listedPictures[] {
        { "knob_strip_big_png", 160, 16160 },            { "knob_strip_small_png", 102, 10302 },
        { "knob_strip_in_out_png", 54, 2754 },           { "big_knob_ring_png", 190, 19190 },
        { "width_knob_ring_png", 190, 19190 },           { "lava_animation_strip_png", 365, 5840 },
        { "meter_strip_png", 114, 47975 },               { "switch_horizontal_strip_png", 28, 24 },
        { "switch_vertical_strip_png", 12, 56 },         { "background_png", 1300, 665 },
        { "bottom_background_png", 1300, 186 },          { "width_frequency_slider_base_png", 128, 17 },
        { "lava_glow_png", 492, 467 },                   { "slider_thumb_png", 10, 20 },
        { "big_horizontal_bar_png", 230, 40 },           { "power_button_off_png", 14, 15 },
        { "power_button_idle_png", 14, 15 },             { "clip_indicator_off_png", 32, 32 },
        { "clip_indicator_on_png", 32, 32 },             { "knob_power_off_png", 27, 28 },
        { "knob_power_on_png", 27, 28 },                 { "kestrune_logo_idle_png", 47, 24 },
        { "kestrune_logo_click_png", 47, 24 },           { "icon_resize_idle_png", 24, 24 },
        { "icon_resize_click_png", 24, 24 },             { "icon_help_idle_png", 25, 24 },
        { "icon_help_click_png", 25, 24 },               { "bottom_arrow_down_idle_png", 21, 20 },
        { "bottom_arrow_up_idle_png", 21, 20 },          { "dropdown_arrow_down_png", 11, 7 },
        { "icon_load_preset_idle_png", 29, 22 },         { "icon_load_preset_hover_png", 29, 22 },
        { "icon_load_preset_click_png", 29, 22 },        { "icon_save_preset_idle_png", 22, 22 },
        { "icon_save_preset_hover_png", 22, 22 },        { "icon_save_preset_click_png", 22, 22 },
        { "previous_preset_idle_png", 13, 8 },           { "previous_preset_hover_png", 13, 8 },
        { "previous_preset_click_png", 13, 8 },          { "next_preset_idle_png", 13, 8 },
        { "next_preset_hover_png", 13, 8 },              { "next_preset_click_png", 13, 8 },
        { "checkbox_empty_png", 20, 20 },                { "checkbox_tick_png", 20, 20 },
    };

    // The nine filmstrips: image key, embedded picture, frame count and frame size.
    struct Strip { const char* key; const char* resource; int frames, frameWidth, frameHeight; };

    // key is the name the image loader registers the strip under; resource is its embedded name.
    const Strip strips[] {
        { "BIG_KNOB_RES", "knob_strip_big_png", 101, 160, 160 },
        { "SMALL_KNOB_RES", "knob_strip_small_png", 101, 102, 102 },
        { "IN_OUT_KNOB_RES", "knob_strip_in_out_png", 51, 54, 54 },
        { "KNOB_ARC_FILMSTRIP", "big_knob_ring_png", 101, 190, 190 },
        { "WIDTH_KNOB_ARC_FILMSTRIP", "width_knob_ring_png", 101, 190, 190 },
        { "LAVA_ANIMATION_FILMSTRIP", "lava_animation_strip_png", 16, 365, 365 },
        { "METER_FILMSTRIP", "meter_strip_png", 101, 114, 475 },
        { "SWITCH_FILMSTRIP", "switch_horizontal_strip_png", 2, 28, 12 },
        { "VERTICAL_SWITCH_FILMSTRIP", "switch_vertical_strip_png", 2, 12, 28 },
    };

    // Throws when the name is not one of the nine strips, so a misspelt name fails the test
    // loudly.
    const Strip& stripFor (const char* resource)
    {
        for (const auto& s : strips)
            if (juce::String (s.resource) == resource)
                return s;
        throw std::logic_error ("no such strip");
    }

    // Registers each strip's raw embedded bytes with the loader under its key, which
    // FilmstripImages::load is then given.
    void registerStrips (juce::QBXImageLoader& loader)
    {
        for (const auto& s : strips)
        {
            int size = 0;
            const auto* data = BinaryData::getNamedResource (s.resource, size);
            loader.addImage (s.key, data, size);
        }
    }
}

TEST (EditorArt, everyPictureIsEmbeddedAtItsListedSize)
{
    for (const auto& p : listedPictures)
    {
        SCOPED_TRACE (p.resource);
        const auto image = decodeResource (p.resource);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), p.width);
        EXPECT_EQ (image.getHeight(), p.height);
    }

    // nothing embedded beyond the list and the font with its italic
    std::set<juce::String> embedded;
    // Collects every embedded name, so the comparison fails for an unlisted extra as well as for a
    // missing picture.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        embedded.insert (BinaryData::namedResourceList[i]);

    std::set<juce::String> expected { "SFProDisplayRegular_otf", "InterDisplayItalic_otf" };
    for (const auto& p : listedPictures)
        expected.insert (p.resource);

    EXPECT_EQ (embedded, expected);
}

TEST (EditorArt, theEmbeddedFacesAreInterDisplayRegularAndItalic)
{
    struct Face { const char* resource; const char* style; };

    for (const auto& face : { Face { "SFProDisplayRegular_otf", "Regular" }, Face { "InterDisplayItalic_otf", "Italic" } })
    {
        SCOPED_TRACE (face.resource);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (face.resource, size);
        ASSERT_NE (data, nullptr);

        // Creating a typeface from memory checks that the embedded bytes parse as a font.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Inter Display");
        EXPECT_EQ (typeface->getStyle(), juce::String (face.style));

        // it draws text: the caption "MAGNITUDE" has a real outline
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (typeface).withHeight (18.0f), "MAGNITUDE", 0, 0);
        juce::Path outline;
        glyphs.createPath (outline);
        // An outline wider than 60 units at height 18 shows that the glyphs have real shapes.
        EXPECT_GT (outline.getBounds().getWidth(), 60.0f);
    }
}

TEST (EditorArt, filmstripsCutIntoTheirFramesExactly)
{
    auto* loader = juce::QBXImageLoader::getInstance();
    // Registering first gives load the keys it asks for.
    registerStrips (*loader);

    for (const auto& s : strips)
    {
        SCOPED_TRACE (s.key);
        const auto strip = decodeResource (s.resource);
        // The strip height must equal frames × frame height, so the integer division in the cut
        // leaves no remainder.
        EXPECT_EQ (s.frames * s.frameHeight, strip.getHeight());
        EXPECT_EQ (s.frameWidth, strip.getWidth());

        FilmstripImages frames;
        frames.load (s.key, s.key, s.frames, 0, 0, {});
        EXPECT_EQ (frames.numFrames, s.frames);
        EXPECT_EQ (frames.frameWidth, s.frameWidth);
        EXPECT_EQ (frames.frameHeight, s.frameHeight);
    }

    // the meter's last frame is the bottom of the strip; one further is none
    FilmstripImages meter;
    meter.load ("meter_filmstrip", "METER_FILMSTRIP", 101, 0, 0, {});
    const auto last = meter.getFrame (100, false);
    ASSERT_EQ (last.getBounds(), juce::Rectangle<int> (0, 0, 114, 475));
    const juce::Image::BitmapData lastPixels (last, juce::Image::BitmapData::readOnly);
    // This views rows 47500 to 47974 of the strip, which is frame 100 of 475 rows.
    const juce::Image::BitmapData stripPixels (meter.image, 0, 47500, 114, 475, juce::Image::BitmapData::readOnly);
    // Equal data pointers require the frame to share the strip's pixels rather than hold its own.
    EXPECT_EQ (lastPixels.data, stripPixels.data);
    // Index 101 is past the last frame and yields a null image.
    EXPECT_TRUE (meter.getFrame (101, false).isNull());
}

TEST (EditorArt, neighbouringFramesDifferWhereTheValueDiffers)
{
    for (const auto& s : strips)
    {
        SCOPED_TRACE (s.key);
        const auto strip = decodeResource (s.resource);

        // Every pair of neighbouring frames must differ in at least one pixel, so no two values
        // share a picture.
        for (int i = 0; i + 1 < s.frames; ++i)
            EXPECT_GT (differingPixels (frameOf (strip, s.frames, i), frameOf (strip, s.frames, i + 1)), 0) << "frames " << i << " and " << i + 1;
    }
}

TEST (EditorArt, theLavaLoopsWithoutAJump)
{
    const auto& s = stripFor ("lava_animation_strip_png");
    const auto strip = decodeResource (s.resource);
    std::vector<double> steps;

    // Records the mean difference of each consecutive pair, giving 15 steps for 16 frames.
    for (int i = 0; i + 1 < s.frames; ++i)
        steps.push_back (meanDifference (frameOf (strip, s.frames, i), frameOf (strip, s.frames, i + 1)));

    // The smallest and largest of these steps bound how even the motion is.
    const auto smallest = *std::min_element (steps.begin(), steps.end());
    const auto largest = *std::max_element (steps.begin(), steps.end());
    // The step from the last frame back to frame 0 is measured apart from the others.
    const auto wrap = meanDifference (frameOf (strip, s.frames, s.frames - 1), frameOf (strip, s.frames, 0));

    // the loop moves: every step shows, and they are even
    EXPECT_GT (smallest, 1.0);
    EXPECT_LT (largest, smallest * 1.6);

    // the last frame leads into the first like any other step
    EXPECT_LT (wrap, largest * 1.15);
    EXPECT_GT (wrap, smallest * 0.85);

    // and far from two frames half a loop apart
    EXPECT_LT (largest * 2.0, meanDifference (frameOf (strip, s.frames, 0), frameOf (strip, s.frames, s.frames / 2)));
}

TEST (EditorArt, everyKnobTurnsThroughTheSameSweepFromMinimumToMaximum)
{
    // each knob's pointer is its brightest part; its angle is taken around the knob's centre
    // (the big knob sits one unit above its frame's middle, under the middle of its arc ring)
    struct Knob { const char* resource; float cx, cy; };

    for (const auto& k : { Knob { "knob_strip_big_png", 80.0f, 79.0f }, Knob { "knob_strip_small_png", 51.0f, 51.0f },
                           Knob { "knob_strip_in_out_png", 27.0f, 27.0f } })
    {
        SCOPED_TRACE (k.resource);
        const auto& s = stripFor (k.resource);
        const auto strip = decodeResource (s.resource);

        const auto pointerAngle = [&] (int frame)
        {
            const auto image = frameOf (strip, s.frames, frame);
            double sx = 0, sy = 0, weight = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    // Only pixels brighter than 0.7 count, each weighted by its luminance, so the
                    // sums form a brightness-weighted offset of the pointer from the knob's
                    // centre.
                    const auto l = luminance (image.getPixelAt (x, y));
                    if (l > 0.7f)
                    {
                        sx += (x + 0.5 - k.cx) * l;
                        sy += (y + 0.5 - k.cy) * l;
                        weight += l;
                    }
                }

            // A total weight above 3 means enough bright pixels to form an angle.
            EXPECT_GT (weight, 3.0) << "frame " << frame << " shows no pointer";
            // JUCE's angles: 0 up, clockwise
            return degrees ((float) std::atan2 (sx, -sy));
        };

        // The sweep runs from -135 degrees at minimum, through 0 at the middle frame, to +135 at
        // maximum: 270 degrees in all.
        EXPECT_NEAR (pointerAngle (0), -135.0f, 3.0f);
        EXPECT_NEAR (pointerAngle (s.frames / 2), 0.0f, 3.0f);
        EXPECT_NEAR (pointerAngle (s.frames - 1), 135.0f, 3.0f);

        auto previous = pointerAngle (0);
        for (int i = 1; i < s.frames; ++i)
        {
            const auto angle = pointerAngle (i);
            // For 101 frames each step is 2.7 degrees; for the 51-frame in/out knob it is 5.4. The
            // tolerances are max(1.5, 0.4 × step), so 1.5 and 2.16.
            const auto expectedStep = 270.0f / (float) (s.frames - 1);
            // the pointer's few pixels make its measured angle a little uneven
            EXPECT_NEAR (angle - previous, expectedStep, std::max (1.5f, 0.4f * expectedStep)) << "frame " << i;
            previous = angle;
        }
    }
}

TEST (EditorArt, arcRingsLightFromTheStartToTheValue)
{
    const auto& s = stripFor ("big_knob_ring_png");
    const auto strip = decodeResource (s.resource);
    // Ring frames are 190 pixels square, so the centre is 95 on both axes.
    const auto ringCentre = 95.0f;

    const auto litPixels = [&] (int frame, float* lastAngle)
    {
        const auto image = frameOf (strip, s.frames, frame);
        int count = 0;
        // This starts at -180, so a frame with no lit pixels reports that lowest angle.
        float furthest = -180.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (isWarmLit (image.getPixelAt (x, y)))
                {
                    ++count;
                    // The angle is measured from up, clockwise, as in the knob test; the largest
                    // angle found is the leading end of the lit arc.
                    furthest = std::max (furthest, degrees (std::atan2 (x + 0.5f - ringCentre, ringCentre - (y + 0.5f))));
                }

        if (lastAngle != nullptr)
            *lastAngle = furthest;
        return count;
    };

    // Frame 0, the minimum, lights nothing.
    EXPECT_EQ (litPixels (0, nullptr), 0);

    int previous = 0;
    for (int i = 1; i < s.frames; ++i)
    {
        float furthest = 0;
        const auto count = litPixels (i, &furthest);
        // The lit area must grow strictly with each frame.
        EXPECT_GT (count, previous) << "frame " << i;
        previous = count;

        // lit up to the value's angle on the same sweep as the knobs (frame 100 at +135)
        EXPECT_NEAR (furthest, -135.0f + 2.7f * (float) i, 4.0f) << "frame " << i;
    }
}

TEST (EditorArt, theWidthRingIsDarkInTheMiddleAndLightsTowardsEitherSide)
{
    const auto& s = stripFor ("width_knob_ring_png");
    const auto strip = decodeResource (s.resource);

    const auto litPixels = [&] (int frame)
    {
        const auto image = frameOf (strip, s.frames, frame);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (isWarmLit (image.getPixelAt (x, y)))
                    ++count;
        return count;
    };

    // Frame 50 of 101 is the middle value, where nothing is lit.
    EXPECT_EQ (litPixels (50), 0);

    int previousUp = 0, previousDown = 0;
    // Walks outwards k frames in both directions from the middle, ending at frames 100 and 0.
    for (int k = 1; k <= 50; ++k)
    {
        const auto up = litPixels (50 + k), down = litPixels (50 - k);
        EXPECT_GT (up, previousUp) << "frame " << 50 + k;
        EXPECT_GT (down, previousDown) << "frame " << 50 - k;
        // the two sides mirror each other
        EXPECT_NEAR (up, down, std::max (6, up / 20)) << "frames " << 50 - k << " and " << 50 + k;
        previousUp = up;
        previousDown = down;
    }
}

TEST (EditorArt, theMeterLightsUpToTheMarkOfItsLevel)
{
    // meter frame n shows position n / 100; the level map puts 0, -5, -10, -20, -30 and -40 dB
    // at positions 1.0, 0.91, 0.81, 0.62, 0.42 and 0.22. Their marks' middles lie at canvas
    // rows 183, 217, 253, 323, 398 and 473 (marks column at 177, marks 12 high at 0, 34, 70,
    // 140, 215 and 290), which are rows 58, 92, 128, 198, 273 and 348 of the meter at 125.
    const auto& s = stripFor ("meter_strip_png");
    const auto strip = decodeResource (s.resource);
    const auto dark = frameOf (strip, s.frames, 0);
    // The frame is 114 wide, so column 57 is its middle.
    const int column = 57;   // the middle of the bar

    // The last frame gives each row's fully lit level.
    const auto full = frameOf (strip, s.frames, s.frames - 1);

    // the first row (from the top) at least half way from dark to fully lit
    const auto litTop = [&] (int frame) -> float
    {
        const auto image = frameOf (strip, s.frames, frame);
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const auto darkLevel = luminance (dark.getPixelAt (column, y));
            const auto range = luminance (full.getPixelAt (column, y)) - darkLevel;
            // Rows where dark and full differ by 0.1 or less are skipped as outside the bar; -1
            // means no row reached half.
            if (range > 0.1f && (luminance (image.getPixelAt (column, y)) - darkLevel) / range >= 0.5f)
                return (float) y;
        }
        return -1.0f;
    };

    EXPECT_EQ (litTop (0), -1.0f) << "frame 0 is dark";
    EXPECT_GT (differingPixels (dark, frameOf (strip, s.frames, 1)), 0);

    struct Mark { int frame; float row; };
    // These rows come from the comment above: each mark's middle on the canvas minus the meter's
    // top at 125, so 183 - 125 = 58.
    for (const auto m : { Mark { 100, 58.0f }, Mark { 91, 92.0f }, Mark { 81, 128.0f }, Mark { 62, 198.0f },
                          Mark { 42, 273.0f }, Mark { 22, 348.0f } })
        EXPECT_NEAR (litTop (m.frame), m.row, 1.0f) << "frame " << m.frame;

    // and it rises with every frame
    float previous = 1000.0f;
    // Each frame's top must be a strictly smaller row index, that is higher up, than the previous
    // frame's.
    for (int i = 1; i < s.frames; ++i)
    {
        const auto top = litTop (i);
        EXPECT_LT (top, previous) << "frame " << i;
        previous = top;
    }
}

TEST (EditorArt, buttonStatesReadApart)
{
    // pairs of states a person must tell apart at a glance: a large share of the picture changes
    struct Pair { const char* a; const char* b; };

    for (const auto& p : { Pair { "icon_load_preset_idle_png", "icon_load_preset_hover_png" }, Pair { "icon_load_preset_hover_png", "icon_load_preset_click_png" },
                           Pair { "icon_save_preset_idle_png", "icon_save_preset_hover_png" }, Pair { "icon_save_preset_hover_png", "icon_save_preset_click_png" },
                           Pair { "previous_preset_idle_png", "previous_preset_hover_png" }, Pair { "previous_preset_hover_png", "previous_preset_click_png" },
                           Pair { "next_preset_idle_png", "next_preset_hover_png" }, Pair { "next_preset_hover_png", "next_preset_click_png" },
                           Pair { "kestrune_logo_idle_png", "kestrune_logo_click_png" }, Pair { "icon_resize_idle_png", "icon_resize_click_png" },
                           Pair { "icon_help_idle_png", "icon_help_click_png" }, Pair { "bottom_arrow_down_idle_png", "bottom_arrow_up_idle_png" },
                           Pair { "power_button_off_png", "power_button_idle_png" }, Pair { "knob_power_off_png", "knob_power_on_png" },
                           Pair { "clip_indicator_off_png", "clip_indicator_on_png" } })
    {
        SCOPED_TRACE (juce::String (p.a) + " / " + p.b);
        const auto a = decodeResource (p.a), b = decodeResource (p.b);
        ASSERT_EQ (a.getBounds(), b.getBounds());
        // A mean difference over 8 per pixel is required, on the 0 to 1020 scale of summed
        // channels.
        EXPECT_GT (meanDifference (a, b), 8.0);
    }

    // the switches' "on" frames are lit with the warm accent, their "off" frames are not
    const auto warmShare = [] (const juce::Image& image)
    {
        int warm = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getRed() > 90 && image.getPixelAt (x, y).getRed() > image.getPixelAt (x, y).getBlue() + 50)
                    ++warm;
        return warm;
    };

    const auto horizontal = decodeResource ("switch_horizontal_strip_png");
    // Frame 0 of the horizontal switch is off and frame 1 is on.
    EXPECT_EQ (warmShare (frameOf (horizontal, 2, 0)), 0);
    EXPECT_GT (warmShare (frameOf (horizontal, 2, 1)), 20);

    // the vertical switch is drawn inverted: frame 0 is the "on" one
    const auto vertical = decodeResource ("switch_vertical_strip_png");
    EXPECT_GT (warmShare (frameOf (vertical, 2, 0)), 20);
    EXPECT_EQ (warmShare (frameOf (vertical, 2, 1)), 0);

    EXPECT_EQ (warmShare (decodeResource ("power_button_off_png")), 0);
    EXPECT_GT (warmShare (decodeResource ("power_button_idle_png")), 10);
}

TEST (EditorArt, decodedStripsAreHeldOncePerProcess)
{
    // Releasing cached images and deleting the loader instance keeps earlier tests' loads from
    // counting as this test's first editor.
    juce::ImageCache::releaseUnusedImages();
    juce::QBXImageLoader::deleteInstance();
    auto* loader = juce::QBXImageLoader::getInstance();

    // the first editor registers the keys and its look-and-feels load the strips
    registerStrips (*loader);
    // One FilmstripImages per strip is kept alive, so the second round can compare pixel pointers
    // against them.
    std::vector<FilmstripImages> firstEditor (std::size (strips));
    size_t bytes = 0;

    for (size_t i = 0; i < std::size (strips); ++i)
    {
        firstEditor[i].load (strips[i].key, strips[i].key, strips[i].frames, 0, 0, {});
        const juce::Image::BitmapData pixels (firstEditor[i].image, juce::Image::BitmapData::readOnly);
        // Line stride × height counts each strip's decoded bytes, including any row padding.
        bytes += (size_t) pixels.lineStride * (size_t) pixels.height;
    }

    // 18 679 414 pixels of 4 bytes: every strip decodes to ARGB
    EXPECT_EQ (bytes, 74717656u);

    // a second editor registers the keys again and loads the same pixels, decoding nothing
    registerStrips (*loader);
    for (size_t i = 0; i < std::size (strips); ++i)
    {
        FilmstripImages again;
        again.load (strips[i].key, strips[i].key, strips[i].frames, 0, 0, {});
        // Equal pixel pointers show that the second load reused the first decode.
        EXPECT_EQ (again.image.getPixelData(), firstEditor[i].image.getPixelData()) << strips[i].key;
    }
}

// ---- the committed pictures are what the generator draws today, byte for byte

class CommittedArt : public ::testing::TestWithParam<std::string> {};

TEST_P (CommittedArt, isWhatTheGeneratorDrawsToday)
{
    const auto& catalogue = art::catalogue();
    // GetParam is a file name; the matching catalogue entry supplies the draw function.
    const auto piece = std::find_if (catalogue.begin(), catalogue.end(), [] (const art::ArtImage& a) { return GetParam() == a.fileName; });
    ASSERT_NE (piece, catalogue.end());

    int committedSize = 0;
    // Finds the committed picture through the same dot-to-underscore naming the embedding uses.
    const auto* committed = BinaryData::getNamedResource (resourceNameOf (piece->fileName).toRawUTF8(), committedSize);
    ASSERT_NE (committed, nullptr) << "not embedded";

    // Encodes the freshly drawn image as PNG, for both the pixel and the byte comparisons.
    const auto png = art::encodePng (piece->draw());

    // the pixels first, so a failure says whether the drawing changed or only its encoding
    const auto embedded = juce::ImageFileFormat::loadFrom (committed, (size_t) committedSize);
    const auto drawn = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());

    // Bounds and pixel format must match first, since differingPixels reads only the first image's
    // size.
    ASSERT_EQ (drawn.getBounds(), embedded.getBounds());
    ASSERT_EQ (drawn.getFormat(), embedded.getFormat());
    EXPECT_EQ (differingPixels (drawn, embedded), 0)
        << "the committed picture differs from the generator's: run tools/generate_art.sh and commit resources/images";

    // and the file itself: a reviewer's diff of resources/images shows only real redrawings
    EXPECT_TRUE (png == juce::MemoryBlock (committed, (size_t) committedSize))
        << "the committed file is not the generator's bytes (" << committedSize << " committed, " << png.getSize()
        << " drawn): run tools/generate_art.sh and commit resources/images";
}

namespace
{
    // The test parameters are the catalogue's file names, gathered when the suite is instantiated.
    std::vector<std::string> catalogueNames()
    {
        std::vector<std::string> names;
        for (const auto& piece : art::catalogue())
            names.push_back (piece.fileName);
        return names;
    }
}

// Test names are the file names up to the first dot, so background.png becomes background.
INSTANTIATE_TEST_SUITE_P (EditorArt, CommittedArt, ::testing::ValuesIn (catalogueNames()),
                          [] (const auto& info) { return juce::String (info.param).upToFirstOccurrenceOf (".", false, false).toStdString(); });

TEST (EditorArt, theGeneratorDrawsEveryEmbeddedPicture)
{
    std::set<juce::String> drawn;
    for (const auto& piece : art::catalogue())
        drawn.insert (resourceNameOf (piece.fileName));

    std::set<juce::String> listed;
    for (const auto& p : listedPictures)
        listed.insert (p.resource);

    // Together with the first test, this makes the generator's pictures exactly the listed ones,
    // no more and no fewer.
    EXPECT_EQ (drawn, listed);
}
