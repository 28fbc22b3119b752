// The filmstrip look-and-feels: which frame a position shows, linear-slider tracks and thumbs,
// the tilt track, the two-value slider and the value bubbles.

#include "support/PanelRender.h"
#include "ui/lookandfeel/PopupMenuLookAndFeel.h"
#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/lookandfeel/TiltLookAndFeel.h"
#include "ui/lookandfeel/TwoValueSliderLookAndFeel.h"
#include "ui/widgets/QBXSlider.h"

#include "support/TestFilmstrips.h"

#include <gtest/gtest.h>

#include <limits>

using namespace juce;

namespace
{
    // NaN and the infinities are fed in as positions so the tests can check that non-finite input
    // falls back to frame 0, or to the track's start, instead of producing an index outside the
    // strip.
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();

    /** Draws the frame for p with the look's filmstrip into an image of one frame's size. */
    Image filmstripFrameImage (QBXLookAndFeel& look, float p, int w = 8, int h = 8, float opacity = 1.0f, bool grey = false)
    {
        // The image starts transparent, so frameShownAt sees only what drawFrame painted. The
        // whole image size is passed as the frame's width and height.
        Image image (Image::ARGB, w, h, true);
        Graphics g (image);
        // frameIndexFor turns the position into an index, and drawFrame paints that index. Every
        // frame test reads the pair back through frameShownAt, so the two calls are checked
        // together.
        look.drawFrame (g, look.frameIndexFor (p), (float) w, (float) h, opacity, grey);
        return image;
    }

    /** The columns of a row that carry any ink, as a range [first, last + 1). */
    Range<int> inkedColumns (const Image& image, int y)
    {
        // -1 means no inked column has been seen yet. A row with no ink returns the empty Range,
        // which the tests compare against Range<int>().
        int first = -1, last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                if (first < 0) first = x;
                last = x;
            }
        // Half-open like juce::Range: ink in columns 95 to 104 gives Range (95, 105).
        return first < 0 ? Range<int>() : Range<int> (first, last + 1);
    }

    // One flat colour, so colour equality tells which image covers a pixel: the track is red and
    // the thumb is blue.
    Image solid (int w, int h, Colour c)
    {
        Image image (Image::ARGB, w, h, true);
        image.clear (image.getBounds(), c);
        return image;
    }

    /** A 60 x 40 bubble body drawn by the look over a mid-grey ground. */
    Image bubbleOnGrey (LookAndFeel& look)
    {
        // A BubbleComponent with a fixed 10 x 10 content size and an empty paint, so only the
        // look's bubble body reaches the image.
        struct Bubble : BubbleComponent
        {
            void getContentSize (int& w, int& h) override { w = h = 10; }
            void paintContent (Graphics&, int, int) override {}
        } bubble;

        // An opaque ground rather than a transparent one, so a faint fill shows up as a darker red
        // channel and an untouched pixel stays at 0x80.
        Image image (Image::ARGB, 60, 40, false);
        image.clear (image.getBounds(), Colour (0xff808080));
        Graphics g (image);
        // The tip position is empty and the body covers the whole 60 x 40 image, so edge and
        // corner pixels show the outline and the corner shape.
        look.drawBubble (g, bubble, {}, { 0.0f, 0.0f, 60.0f, 40.0f });
        return image;
    }

    /** A track whose red channel is the column: shows which part of the image was drawn. */
    Image gradientTrack (int w, int h)
    {
        // Column x gets red x, so a pixel's red value says which source column was drawn there.
        // The uint8 cast keeps columns distinct only up to 256 wide.
        Image image (Image::ARGB, w, h, true);
        for (int x = 0; x < w; ++x)
            image.clear ({ x, 0, 1, h }, Colour ((uint8) x, 0, 200));
        return image;
    }
}

//==============================================================================
TEST (FilmstripLook, framePositionTable)
{
    // The expected frame is position x (frames - 1), truncated. For example 0.509 x 100 = 50.9
    // gives 50, 0.5 x 15 = 7.5 gives 7, and 0.9999 x 15 = 14.9985 gives 14, so the last frame
    // needs a position of 1.0 or a little beyond.
    struct Case { int frames; float p; int expected; };
    const Case cases[] = {
        { 101, 0.0f, 0 },   { 101, 0.5f, 50 },  { 101, 0.509f, 50 }, { 101, 0.51f, 51 },
        { 101, 0.999f, 99 }, { 101, 1.0f, 100 },
        { 16, 0.0f, 0 }, { 16, 0.5f, 7 }, { 16, 0.99f, 14 }, { 16, 0.9999f, 14 }, { 16, 1.0f, 15 },
        { 2, 0.999f, 0 }, { 2, 1.0f, 1 },
        { 101, 1.005f, 100 },                  // a little past the end still shows the last frame
        { 101, notANumber, 0 }, { 101, infinity, 0 }, { 101, -infinity, 0 },   // not a number: position 0
    };

    for (const auto& c : cases)
    {
        // Each case registers a strip of 8 x 8 frames under a name built from its frame count, and
        // passes the same count to the look. The last constructor argument is the inverted flag.
        QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_" + String (c.frames), c.frames, 8, 8), c.frames, false);
        // Stops a case whose strip did not load, so it cannot show up as a wrong frame.
        ASSERT_EQ (look.filmstrip.numFrames, c.frames);
        // Pixel (4, 4) is the centre of the 8 x 8 image; frameShownAt reports which test frame it
        // came from.
        EXPECT_EQ (frameShownAt (filmstripFrameImage (look, c.p), 4, 4), c.expected) << c.frames << " frames at " << c.p;
    }
}

TEST (FilmstripLook, beyondTheStripAndWithoutAStripNothingIsDrawn)
{
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, false);
    // 2.0 x 15 = 30 lies past the 16 frames, and -0.1 x 15 = -1.5 truncates to -1, so both draw
    // nothing. -0.05 x 15 = -0.75 truncates to 0, which is still a frame.
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, 2.0f), 4, 4), -1);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, -0.05f), 4, 4), 0) << "-0.75 truncated towards zero";
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, -0.1f), 4, 4), -1);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, -1.0f), 4, 4), -1);
    // 1.0e30 is finite, so it is not mapped to position 0 the way infinity is; it lands far past
    // the last frame and nothing is drawn.
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, 1.0e30f), 4, 4), -1);

    // A look built from the name "dummy" ends up with numFrames 0 even though 60 is passed, and
    // with no frames it draws nothing at any position.
    QBXLookAndFeel dummy ("dummy", 60, false);
    EXPECT_EQ (dummy.filmstrip.numFrames, 0);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (dummy, 0.5f), 4, 4), -1);

    // Even with a registered 16-frame strip, a count of 0 given to the constructor leaves nothing
    // drawn.
    QBXLookAndFeel noFrames (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 0, false);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (noFrames, 0.5f), 4, 4), -1);

    // An empty name with a count of -1 must draw nothing.
    QBXLookAndFeel plain ("", -1, false);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (plain, 1.0f), 4, 4), -1);
}

TEST (FilmstripLook, frameOffsetAddsFramesUpToTheLast)
{
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, false);
    // frameOffset is added to the computed index, and the result is capped at the last frame.
    // Position 0.0 gives 0 + 2 = 2; position 1.0 gives 15 + 2 = 17, which shows as 15.
    look.frameOffset = 2;
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, 0.0f), 4, 4), 2);
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, 1.0f), 4, 4), 15);
}

TEST (FilmstripLook, frameFillsTheAreaAtTheOriginWithOpacityAndGreyLevels)
{
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_16", 16, 8, 8), 16, false);

    // The 8 x 8 frame is drawn from the origin over the whole 24 x 16 target, so both a corner
    // pixel and one near the far corner come from frame 7 (0.5 x 15 = 7.5, truncated).
    const auto big = filmstripFrameImage (look, 0.5f, 24, 16);
    EXPECT_EQ (frameShownAt (big, 0, 0), 7) << "from (0, 0), whatever x and y say";
    EXPECT_EQ (frameShownAt (big, 20, 12), 7);

    const auto faint = filmstripFrameImage (look, 0.5f, 8, 8, 0.5f);
    // Opacity 0.5 on transparent pixels leaves alpha at about half of 255; the tolerance allows
    // for rounding.
    EXPECT_NEAR (faint.getPixelAt (4, 4).getAlpha(), 128, 2);

    // With the grey flag, red, green and blue are equal. Drawing the same frame without the flag
    // still reads as frame 7, so the greying happens while drawing and the shared strip keeps its
    // colours.
    const auto grey = filmstripFrameImage (look, 0.5f, 8, 8, 1.0f, true).getPixelAt (4, 4);
    EXPECT_EQ (grey.getRed(), grey.getGreen());
    EXPECT_EQ (grey.getGreen(), grey.getBlue());
    EXPECT_EQ (frameShownAt (filmstripFrameImage (look, 0.5f), 4, 4), 7) << "the strip itself keeps its colour";
}

TEST (FilmstripLook, frameSizeOfAComponentComesFromItsLookOrItsParentsLook)
{
    // The frames are 12 x 28, different in each direction, so swapping width and height would fail
    // the test.
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_SIZE", 3, 12, 28), 3, false);
    Component parent, child;
    parent.addChildComponent (child);

    // With no look set anywhere the width is 0. Once the parent has the look, the child picks it
    // up, because JUCE looks up a component's parents for their look.
    EXPECT_EQ (getFilmstripFrameWidth (child), 0);
    parent.setLookAndFeel (&look);
    EXPECT_EQ (getFilmstripFrameWidth (child), 12);
    EXPECT_EQ (getFilmstripFrameHeight (child), 28);
    // The look is detached before it is destroyed, so the component holds no pointer to it.
    parent.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (FilmstripLook, rotarySlidersShowTheirFrameAndRunBackwardsWhenInverted)
{
    // frame = int((frames - 1) x position), truncated: a knob shows a frame from the moment it
    // reaches it until it reaches the next one
    struct Case { int frames; bool inverted; double start, end, value; int expected; };
    // Worked cases: 51 frames over -20 to 20 at -17 is position 0.075, and 0.075 x 50 = 3.75 gives
    // frame 3. With inversion the position is flipped first: 101 frames at 0.1 gives 0.999 x 100 =
    // 99.9, so frame 99, and 50.9 gives 49.1, so frame 49.
    const Case cases[] = {
        { 2, false, 0.0, 1.0, 0.0, 0 }, { 2, false, 0.0, 1.0, 0.5, 0 }, { 2, false, 0.0, 1.0, 1.0, 1 },   // "on" only at the end
        { 2, true, 0.0, 1.0, 0.0, 1 }, { 2, true, 0.0, 1.0, 1.0, 0 },
        { 101, false, 0.0, 100.0, 0.0, 0 }, { 101, false, 0.0, 100.0, 50.9, 50 }, { 101, false, 0.0, 100.0, 99.9, 99 },
        { 101, false, 0.0, 100.0, 100.0, 100 },
        { 101, true, 0.0, 100.0, 0.0, 100 }, { 101, true, 0.0, 100.0, 0.1, 99 }, { 101, true, 0.0, 100.0, 50.9, 49 },
        { 101, true, 0.0, 100.0, 99.9, 0 }, { 101, true, 0.0, 100.0, 100.0, 0 },
        { 51, false, -20.0, 20.0, -17.0, 3 }, { 51, false, -20.0, 20.0, 20.0, 50 },   // the gain knobs: 3.75 shows 3
    };

    for (const auto& c : cases)
    {
        // The strip frames and the slider are both 12 x 28, so pixel (6, 14) is the frame's
        // centre.
        QBXLookAndFeel look (registerTestStrip ("TEST_KNOB_" + String (c.frames), c.frames, 12, 28), c.frames, c.inverted);
        QBXSlider slider;
        slider.setLookAndFeel (&look);
        slider.setRange (c.start, c.end);
        slider.setValue (c.value);
        slider.setSize (12, 28);

        EXPECT_EQ (frameShownAt (paintedImage (slider), 6, 14), c.expected)
            << c.frames << " frames, inverted " << c.inverted << ", value " << c.value;
        // Detached before the look leaves scope at the end of the loop body.
        slider.setLookAndFeel (nullptr);
    }
}

TEST (FilmstripLook, aDesaturatedSliderDrawsItsFrameInGrey)
{
    QBXLookAndFeel look (registerTestStrip ("TEST_STRIP_101", 101, 8, 8), 101, false);
    QBXSlider slider;
    slider.setLookAndFeel (&look);
    slider.setRange (0.0, 100.0);
    slider.setValue (30.0);
    slider.setSize (8, 8);

    // 30 on a 0 to 100 range is position 0.3, and 0.3 x 100 is frame 30.
    EXPECT_EQ (frameShownAt (paintedImage (slider), 4, 4), 30);

    // desaturated is a QBXSlider field. Setting it makes the same frame paint with equal red,
    // green and blue.
    slider.desaturated = true;
    const auto grey = paintedImage (slider).getPixelAt (4, 4);
    EXPECT_EQ (grey.getRed(), grey.getGreen());
    EXPECT_EQ (grey.getGreen(), grey.getBlue());
    slider.setLookAndFeel (nullptr);
}

TEST (FilmstripLook, withoutAFilmstripRotarySlidersGetJucesKnob)
{
    // This look has no frames, so the slider falls back to a drawn knob. The test only asks for
    // more than 200 inked pixels out of 1600.
    QBXLookAndFeel look ("dummy", 60, false);
    Slider slider (Slider::RotaryVerticalDrag, Slider::NoTextBox);
    slider.setLookAndFeel (&look);
    slider.setSize (40, 40);

    const auto image = paintedImage (slider);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        inked += inkedColumns (image, y).getLength();
    EXPECT_GT (inked, 200) << "a knob is drawn";
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (LinearSliderLook, trackFillEndsAtTheThumbCentre)
{
    QBXLookAndFeel look ("dummy", 60, false);
    // The red track is wider (230) than the 200-pixel slider, and the thumb is 10 x 20.
    look.trackImage = solid (230, 40, Colours::red);
    look.thumbImage = solid (10, 20, Colours::blue);

    // fillEnd is the thumb's centre. It travels from thumb width / 2 + margin to width - thumb
    // width / 2 - margin, so position 100 on 200 pixels gives 5 + 190 / 2 = 100.
    struct Case { int margin; float position; int fillEnd; };
    const Case cases[] = {
        { 0, 0.0f, 5 },      // x + thumb width / 2 + margin
        { 0, 200.0f, 195 },  // width - thumb width / 2 - margin
        { 4, 0.0f, 9 },
        { 4, 200.0f, 191 },
        { 0, 100.0f, 100 },
        { 0, notANumber, 5 },       // a slider with an empty range has no position: the track's start
    };

    for (const auto& c : cases)
    {
        look.thumbMargin = c.margin;
        Slider slider;
        Image image (Image::ARGB, 200, 40, true);
        Graphics g (image);
        look.drawLinearSliderBackground (g, 0, 0, 200, 40, c.position, 0.0f, 0.0f, Slider::LinearHorizontal, slider);

        // Row 20 is the vertical middle of the 40-pixel area.
        EXPECT_EQ (inkedColumns (image, 20), Range<int> (0, c.fillEnd)) << "margin " << c.margin << " at " << c.position;
    }

    // an empty travel: the start, not 0/0
    look.thumbMargin = 2;
    // With start, end and position all equal to 7, the travel has zero length. The result is the
    // start plus half of the width 10 plus the margin: 7 + 5 + 2 = 14.
    EXPECT_EQ (look.thumbCentre (7.0f, 7.0f, 7.0f, 10), 14.0f);
}

TEST (LinearSliderLook, thumbIsDrawnAroundItsCentreAtItsOwnSizeAndOffset)
{
    const auto thumbPng = testPng (solid (10, 20, Colours::blue));
    // The pair from testPng is passed as the thumb image arguments; the ASSERT confirms it decoded
    // to the 10-pixel width.
    QBXLookAndFeel look ("dummy", 60, false, thumbPng.first, thumbPng.second);
    ASSERT_EQ (look.thumbImage.getWidth(), 10);
    // With the offset, rows 10 to 29 are inked: the top of the thumb is at thumbOffsetY.
    look.thumbOffsetY = 10;

    QBXSlider slider;
    slider.setSliderStyle (Slider::LinearHorizontal);

    auto thumbAt = [&] (float position)
    {
        Image image (Image::ARGB, 200, 40, true);
        Graphics g (image);
        // The style argument differs from the slider's own LinearHorizontal style, yet the
        // expected columns still follow the position along x.
        look.drawLinearSliderThumb (g, 0, 0, 200, 40, position, 0.0f, 0.0f, Slider::LinearVertical, slider);
        return image;
    };

    const auto atStart = thumbAt (0.0f);
    // The centre uses the same travel as the track fill, so position 0 puts the centre at 5 and
    // inks columns 0 to 9.
    EXPECT_EQ (inkedColumns (atStart, 20), Range<int> (0, 10));
    EXPECT_EQ (inkedColumns (atStart, 9), Range<int>()) << "moved down by the offset";
    EXPECT_EQ (inkedColumns (atStart, 29), Range<int> (0, 10));
    EXPECT_EQ (inkedColumns (atStart, 30), Range<int>());

    EXPECT_EQ (inkedColumns (thumbAt (100.0f), 20), Range<int> (95, 105));

    // thumbWidth and thumbHeight on the QBXSlider replace the image size. At position 200 a 6-wide
    // thumb is centred at 197, covering columns 194 to 199, and rows 10 to 21, so row 22 is empty.
    slider.thumbWidth = 6;
    slider.thumbHeight = 12;
    const auto small = thumbAt (200.0f);
    EXPECT_EQ (inkedColumns (small, 15), Range<int> (194, 200));
    EXPECT_EQ (inkedColumns (small, 22), Range<int>());
}

TEST (LinearSliderLook, tiltTrackFillsFromTheCentreTowardsTheThumb)
{
    TiltLookAndFeel look ("dummy", 60, false);
    // Source column shows in each pixel's red channel.
    look.trackImage = gradientTrack (200, 40);
    Slider slider;

    auto trackAt = [&] (float position)
    {
        Image image (Image::ARGB, 200, 40, true);
        Graphics g (image);
        look.drawLinearSliderBackground (g, 0, 0, 200, 40, position, 0.0f, 0.0f, Slider::LinearHorizontal, slider);
        return image;
    };

    // At the centre, 100, the fill has zero length.
    EXPECT_EQ (inkedColumns (trackAt (100.0f), 20), Range<int>()) << "at the centre: nothing";

    const auto right = trackAt (150.0f);
    // Right of centre, the fill runs from 100 to the thumb and starts at the image's first column.
    EXPECT_EQ (inkedColumns (right, 20), Range<int> (100, 150));
    EXPECT_EQ (right.getPixelAt (100, 20).getRed(), 0) << "the image's start";

    const auto left = trackAt (40.0f);
    // Left of centre at 40, the fill spans 40 to 99, so d = 60. It is taken from the image's last
    // 60 columns: column 40 shows 200 - 60 = 140, and column 99 shows 199.
    EXPECT_EQ (inkedColumns (left, 20), Range<int> (40, 100));
    EXPECT_EQ (left.getPixelAt (40, 20).getRed(), 140) << "the image's end: from width - d";
    EXPECT_EQ (left.getPixelAt (99, 20).getRed(), 199);
}

TEST (LinearSliderLook, twoValueTrackLiesBetweenTheThumbs)
{
    // create takes the track image and then the thumb image: the same 230 x 40 red and 10 x 20
    // blue as above.
    auto look = TwoValueSliderLookAndFeel::create (solid (230, 40, Colours::red), solid (10, 20, Colours::blue));
    look->thumbOffsetY = 10;
    Slider slider (Slider::TwoValueHorizontal, Slider::NoTextBox);

    Image image (Image::ARGB, 240, 40, true);
    {
        // Scoped so the Graphics context is destroyed before the pixels are read back.
        Graphics g (image);
        look->drawLinearSlider (g, 0, 0, 200, 40, 0.0f, 50.0f, 150.0f, Slider::TwoValueHorizontal, slider);
    }

    // minimumThumbX = 50 - 5 and maximumThumbX = 150 + 5. The minimum thumb sits left of its value
    // and the maximum thumb right of its value, leaving the span between them to the track.
    EXPECT_EQ (look->minimumThumbX, 45.0f);
    EXPECT_EQ (look->maximumThumbX, 155.0f);
    EXPECT_EQ (image.getPixelAt (46, 15), Colour (Colours::blue)) << "minimum thumb from a - w/2";
    EXPECT_EQ (image.getPixelAt (156, 15), Colour (Colours::blue)) << "maximum thumb from b + w/2";
    EXPECT_EQ (image.getPixelAt (100, 5), Colour (Colours::red)) << "track between";
    EXPECT_EQ (image.getPixelAt (49, 5).getAlpha(), 0) << "track starts at a";
    EXPECT_EQ (image.getPixelAt (160, 5), Colour (Colours::red));   // 111 + 6 - 5 = 112 wide: to 162
    EXPECT_EQ (image.getPixelAt (162, 5).getAlpha(), 0);
}

//==============================================================================
TEST (BubbleLook, productBubbleIsAFaintRoundedBoxWithoutOutline)
{
    QBXLookAndFeel look ("dummy", 60, false);
    // Opaque black fill drawn at 20 % opacity, with no outline thickness and a corner size of 10.
    look.bubbleOutlineColour = Colour (0xffffffff);
    look.bubbleFillColour = Colour (0xff000000);
    look.bubbleOpacity = 0.2f;
    look.bubbleOutlineThickness = 0.0f;
    look.bubbleCornerSize = 10;

    const auto image = bubbleOnGrey (look);

    // Over the 0x80 ground, red becomes 0x80 x 0.8 = 102.4.
    EXPECT_NEAR (image.getPixelAt (30, 20).getRed(), 0x80 * 0.8, 1.5) << "black at 20 %";
    // The edge row gets a wider tolerance for antialiasing, but must not be lightened by the white
    // outline colour.
    EXPECT_NEAR (image.getPixelAt (30, 0).getRed(), 0x80 * 0.8, 4.0) << "no lighter outline at the edge";
    EXPECT_EQ (image.getPixelAt (0, 0).getRed(), 0x80) << "rounded corners";
}

TEST (BubbleLook, defaultBubbleIsASquareHalfBlackBoxWithAYellowOutline)
{
    QBXLookAndFeel look ("dummy", 60, false);
    // create with empty images still gives a look whose bubble defaults match QBXLookAndFeel's.
    auto twoValue = TwoValueSliderLookAndFeel::create ({}, {});

    for (LookAndFeel* l : { (LookAndFeel*) &look, (LookAndFeel*) twoValue.get() })
    {
        const auto image = bubbleOnGrey (*l);

        // A half-black fill over 0x80 gives 0x40; the yellow outline must cover the corner pixel
        // and the bottom row.
        EXPECT_NEAR (image.getPixelAt (30, 20).getRed(), 0x40, 1.5);
        EXPECT_EQ (image.getPixelAt (0, 0), Colour (0xffffff00)) << "square outline reaches the corner";
        EXPECT_EQ (image.getPixelAt (30, 39), Colour (0xffffff00));
    }
}

TEST (BubbleLook, theTwoValueBubbleKeepsASquareOutlineWithRoundedCorners)
{
    QBXLookAndFeel look ("dummy", 60, false);
    auto twoValue = TwoValueSliderLookAndFeel::create ({}, {});
    // The chained assignment sets a corner size of 10 on both looks.
    look.bubbleCornerSize = twoValue->bubbleCornerSize = 10;

    EXPECT_EQ (bubbleOnGrey (look).getPixelAt (0, 0), Colour (0xff808080)) << "rounded";
    EXPECT_EQ (bubbleOnGrey (*twoValue).getPixelAt (0, 0), Colour (0xffffff00)) << "square";
    // Only the two-value look's fill is rounded; its outline stays square, so the corner is yellow
    // while (2, 2) stays close to the ground.
    EXPECT_NEAR (bubbleOnGrey (*twoValue).getPixelAt (2, 2).getRed(), 0x80, 2) << "but the fill is rounded";
}

TEST (BubbleLook, fontPlacementAndTextColour)
{
    QBXLookAndFeel look ("dummy", 60, false);
    QBXSlider own;
    // getSliderPopupPlacement returns popupPlacement for a QBXSlider and above for a plain Slider.
    own.popupPlacement = BubbleComponent::below;
    Slider plain;

    EXPECT_FLOAT_EQ (look.getSliderPopupFont (own).getHeight(), 15.0f);
    EXPECT_EQ (look.getSliderPopupPlacement (own), BubbleComponent::below);
    EXPECT_EQ (look.getSliderPopupPlacement (plain), BubbleComponent::above);
    EXPECT_EQ (look.findColour (TooltipWindow::textColourId), Colour (0xffffffff));
    EXPECT_EQ (look.getSliderThumbRadius (plain), 0);

    QBX::PopupMenuLookAndFeel menus;
    EXPECT_FLOAT_EQ (menus.getPopupMenuFont().getHeight(), 32.0f);
    // getPopupMenuFont returns 32 until popupFontHeight is set, and follows popupFontHeight after
    // that.
    menus.popupFontHeight = 20.0f;
    EXPECT_FLOAT_EQ (menus.getPopupMenuFont().getHeight(), 20.0f);
}
