// Pictures drawn from copies scaled once to the window's pixels: the same pixels as JUCE's
// resampled draw at every scale and place between pixels, one copy per picture, scale and
// place shared by everything that draws, the budget; the glow's image drawn at an opacity
// instead of through a see-through layer; what a new level or frame repaints; and an opaque
// background.

#include "support/PictureDifferences.h"
#include "support/RepaintRequests.h"
#include "support/TestFilmstrips.h"

#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/widgets/FadingImageComponent.h"
#include "ui/widgets/FilmstripComponent.h"
#include "ui/widgets/OpaqueImageComponent.h"
#include "ui/widgets/ScaledImageCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace juce;
using QBX::ScaledImageCache;

namespace ScaledPictures
{
    /** A strip of three 40 x 30 frames with detail in every pixel: colour changing with each
        column and row, see-through pixels in a checker, a frame's blue its index. A copy made
        at the wrong place between pixels, or of the wrong frame, differs by far more than
        rounding. */
    Image detailedStrip()
    {
        Image strip (Image::ARGB, 40, 90, true);

        for (int y = 0; y < strip.getHeight(); ++y)
            for (int x = 0; x < strip.getWidth(); ++x)
            {
                const auto checker = ((x / 3) + (y / 3)) % 2 == 0;
                strip.setPixelAt (x, y, Colour ((uint8) (x * 6), (uint8) ((y % 30) * 8), (uint8) (80 * (y / 30)),
                                                (uint8) (checker ? 255 : 96)));
            }

        return strip;
    }

    /** Draws an area of a picture in its paint, directly or through the process's copies. */
    struct Picture : Component
    {
        void paint (Graphics& g) override
        {
            g.setOpacity (opacity);

            if (throughCopies)
                copies->draw (g, *this, source, area, fit, opacity);
            else
                g.drawImageTransformed (source.getClippedImage (area), fit);
        }

        Image source;
        Rectangle<int> area;
        AffineTransform fit;
        float opacity = 1.0f;
        bool throughCopies = true;
        SharedResourcePointer<ScaledImageCache> copies;
    };

    /** An opaque window whose content is scaled, as the editor's is at "Small" and "Medium". */
    struct ScaledWindow : Component
    {
        explicit ScaledWindow (float scale)
        {
            setSize (400, 620);
            addAndMakeVisible (content);
            content.setBounds (0, 0, 500, 700);
            content.setTransform (AffineTransform::scale (scale));
        }

        void paint (Graphics& g) override
        {
            g.fillAll (Colour (0xff305070));
        }

        Image picture() { return createComponentSnapshot (getLocalBounds(), true, 1.0f); }

        Component content;
    };

    int largestDifference (const Image& a, const Image& b)
    {
        int largest = 0;
        forEachPixelDifference (a, b, [&] (int, int, int d) { largest = jmax (largest, d); });
        return largest;
    }

    /** The window as a peer shows it after the change: the picture from before, painted again
        only where the content asked to be repainted during the change. The areas asked for,
        in the window's pixels, go to asked. */
    Image repaintedAfter (ScaledWindow& window, const std::function<void()>& change, RectangleList<int>& asked)
    {
        window.setVisible (true);
        auto shown = window.picture();
        auto& requests = RepaintRequests::countFor (window);
        change();

        asked.clear();
        for (const auto& area : requests.areas)
            asked.add (area);

        EXPECT_EQ (requests.whole, 0);
        window.setCachedComponentImage (nullptr);   // the counter goes, so the window paints itself again

        Graphics g (shown);

        if (g.reduceClipRegion (asked))
            window.paintEntireComponent (g, true);

        return shown;
    }

    /** Where the window's content lies: scaled, as the editor's is at each size, and shifted
        off whole pixels. */
    struct Placing
    {
        float scale;
        Point<float> shift;
        bool oneToOne;   // a picture placed at whole units lands one to one on the window's pixels
    };

    const Placing placings[] {
        { 1.0f, {}, true },                    // "Large"
        { 1.0f, { 0.5f, 0.25f }, false },      // between pixels
        { 0.9f, {}, false },                   // "Medium"
        { 0.8f, {}, false },                   // "Small"
    };

    void place (ScaledWindow& window, const Placing& placing)
    {
        window.content.setTransform (AffineTransform::scale (placing.scale).translated (placing.shift));
    }
}

//==============================================================================
TEST (ScaledPicture, aCopyDrawsThePixelsOfTheResampledDraw)
{
    // the window's scale, where the picture's component sits in the scaled content, and how
    // the frame is fitted into it
    struct Case { float scale; Point<int> place; AffineTransform fit; float opacity; };
    const Case cases[] {
        { 0.9f, { 17, 23 }, {}, 1.0f },                                          // 15.3, 20.7 on the window
        { 0.8f, { 101, 7 }, {}, 1.0f },                                          // 80.8, 5.6
        { 0.9f, { 203, 141 }, AffineTransform::scale (1.5f, 1.25f), 1.0f },      // a frame stretched
        { 0.8f, { 3, 11 }, AffineTransform::translation (2.3f, 0.6f), 0.45f },   // moved, at an opacity
        { 1.0f, { 40, 40 }, AffineTransform::translation (0.5f, 0.25f), 1.0f },  // whole scale, half a pixel off
        { 0.9f, { -7, 30 }, {}, 1.0f },                                          // partly left of the window
    };

    const auto strip = ScaledPictures::detailedStrip();
    const Rectangle<int> secondFrame (0, 30, 40, 30);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scale " + String (c.scale) + " at " + c.place.toString());
        ScaledPictures::ScaledWindow window (c.scale);
        ScaledPictures::Picture picture;
        window.content.addAndMakeVisible (picture);
        picture.setBounds (c.place.x, c.place.y, 80, 60);
        picture.source = strip;
        picture.area = secondFrame;
        picture.fit = c.fit;
        picture.opacity = c.opacity;

        picture.throughCopies = false;
        const auto resampled = window.picture();

        const auto madeBefore = picture.copies->getNumCopiesMade();
        picture.throughCopies = true;
        const auto first = window.picture();
        const auto second = window.picture();

        EXPECT_EQ (picture.copies->getNumCopiesMade(), madeBefore + 1) << "made once, then copied";
        EXPECT_LE (ScaledPictures::largestDifference (first, resampled), 1);
        EXPECT_LE (ScaledPictures::largestDifference (second, resampled), 1);
    }
}

TEST (ScaledPicture, oneCopyPerPictureScaleAndPlaceSharedByEverythingThatDraws)
{
    SharedResourcePointer<ScaledImageCache> copies;
    copies->clear();

    ScaledPictures::ScaledWindow window (0.8f);
    ScaledPictures::Picture a, b;
    EXPECT_EQ (&*a.copies, &*copies) << "one cache in the process";

    for (auto* p : { &a, &b })
    {
        window.content.addAndMakeVisible (*p);
        p->source = ScaledPictures::detailedStrip();
        p->area = { 0, 0, 40, 30 };
        p->setSize (40, 30);
    }

    // each step moves b, or shows another frame, and says whether it needs a copy of its own
    struct Step { const char* what; Point<int> bAt; int frame; int copiesKept; };
    const Step steps[] {
        { "b on a", { 10, 10 }, 0, 1 },
        { "b 5 units on: 4 whole pixels", { 15, 20 }, 0, 1 },
        { "b 1 unit on: 0.8 of a pixel", { 16, 20 }, 0, 2 },
        { "b showing another frame", { 16, 20 }, 1, 3 },
        { "b back on a", { 10, 10 }, 0, 3 },
    };

    a.setTopLeftPosition (10, 10);
    a.source = b.source;   // the same pixels: copies are kept per picture, not per component

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        b.setTopLeftPosition (step.bAt);
        b.area = { 0, 30 * step.frame, 40, 30 };
        window.picture();
        EXPECT_EQ (copies->getNumCopies(), step.copiesKept);
    }

    // at scale 1 on whole pixels JUCE copies pixels anyway: nothing is kept
    ScaledPictures::ScaledWindow whole (1.0f);
    ScaledPictures::Picture c;
    whole.content.addAndMakeVisible (c);
    c.source = a.source;
    c.area = { 0, 60, 40, 30 };
    c.setBounds (13, 17, 40, 30);
    whole.picture();
    EXPECT_EQ (copies->getNumCopies(), 3);
}

TEST (ScaledPicture, aPictureInWindowsOfTwoScalesGetsACopyForEachThatDrawsItsOwnPixels)
{
    // two editors open at once, at "Medium" and "Small", the same frame at the same place
    // between pixels in both: only the window's scale tells their copies apart
    constexpr float medium = 0.9f, small = 0.8f;

    struct Case { const char* where; Point<int> atMedium, atSmall; };
    const Case cases[] {
        { "on whole pixels",         { 10, 20 }, { 10, 20 } },   // 9, 18 and 8, 16
        { "a fifth of a pixel past", { 8, 8 },   { 4, 4 } },     // 7.2 and 3.2
    };

    SharedResourcePointer<ScaledImageCache> copies;   // the process's, kept while the windows come and go
    const auto strip = ScaledPictures::detailedStrip();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        copies->clear();
        const auto madeBefore = copies->getNumCopiesMade();

        ScaledPictures::ScaledWindow mediumWindow (medium), smallWindow (small);
        ScaledPictures::Picture inMedium, inSmall;

        // the picture's resampled draw in that window, with the picture left drawing through copies
        const auto show = [&strip] (ScaledPictures::ScaledWindow& window, ScaledPictures::Picture& picture, Point<int> at)
        {
            window.content.addAndMakeVisible (picture);
            picture.setBounds (at.x, at.y, 40, 30);
            picture.source = strip;
            picture.area = { 0, 30, 40, 30 };

            picture.throughCopies = false;
            const auto drawn = window.picture();
            picture.throughCopies = true;
            return drawn;
        };

        const auto mediumResampled = show (mediumWindow, inMedium, c.atMedium);
        const auto smallResampled = show (smallWindow, inSmall, c.atSmall);

        // each window drawn twice, in turn, so either could find the other's copy
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE ("round " + String (round + 1));
            EXPECT_LE (ScaledPictures::largestDifference (mediumWindow.picture(), mediumResampled), 1) << "at \"Medium\"";
            EXPECT_LE (ScaledPictures::largestDifference (smallWindow.picture(), smallResampled), 1) << "at \"Small\"";
        }

        EXPECT_EQ (copies->getNumCopiesMade() - madeBefore, 2) << "one copy for each scale, made once";
        EXPECT_EQ (copies->getNumCopies(), 2);
    }

    copies->clear();
}

TEST (ScaledPicture, overTheBudgetTheLeastRecentlyDrawnCopyGoes)
{
    SharedResourcePointer<ScaledImageCache> copies;
    copies->clear();
    const auto budgetBefore = copies->budget;

    ScaledPictures::ScaledWindow window (0.9f);
    ScaledPictures::Picture picture;
    window.content.addAndMakeVisible (picture);
    picture.source = ScaledPictures::detailedStrip();
    picture.setBounds (10, 10, 40, 30);

    const auto show = [&] (int frame)
    {
        picture.area = { 0, 30 * frame, 40, 30 };
        window.picture();
    };

    show (0);
    const auto oneCopy = copies->getBytesHeld();
    ASSERT_GT (oneCopy, 0u);
    copies->budget = 2 * oneCopy;

    // frame shown, copies made so far, and copies kept
    struct Step { int frame; int made; int kept; };
    const Step steps[] {
        { 1, 2, 2 },
        { 0, 2, 2 },   // drawn again: 0 is now the most recent
        { 2, 3, 2 },   // one over: 1, the least recently drawn, goes
        { 0, 3, 2 },   // still kept
        { 1, 4, 2 },   // made again
    };

    const auto madeBefore = copies->getNumCopiesMade() - 1;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.frame);
        show (step.frame);
        EXPECT_EQ (copies->getNumCopiesMade() - madeBefore, step.made);
        EXPECT_EQ (copies->getNumCopies(), step.kept);
        EXPECT_LE (copies->getBytesHeld(), copies->budget);
    }

    copies->budget = budgetBefore;
    copies->clear();
}

//==============================================================================
TEST (FadingImage, drawsThePixelsOfTheComponentAlphaItReplaces)
{
    const auto glow = ScaledPictures::detailedStrip();

    for (const auto scale : { 0.9f, 0.8f, 1.0f })
        for (const auto opacity : { 1.0f, 0.62f, 0.13f, 0.0f })
        {
            SCOPED_TRACE ("scale " + String (scale) + ", opacity " + String (opacity));

            // the old way: an image component made see-through by its alpha
            ScaledPictures::ScaledWindow before (scale);
            ImageComponent layered;
            before.content.addAndMakeVisible (layered);
            layered.setImage (glow);
            layered.setBounds (27, 13, glow.getWidth(), glow.getHeight());
            layered.setAlpha (opacity);

            ScaledPictures::ScaledWindow after (scale);
            QBX::FadingImageComponent fading;
            after.content.addAndMakeVisible (fading);
            fading.setImage (glow);
            fading.setBounds (layered.getBounds());
            fading.setOpacity (opacity);

            EXPECT_EQ (fading.getOpacity(), layered.getAlpha());
            EXPECT_LE (ScaledPictures::largestDifference (after.picture(), before.picture()), 1);
        }
}

TEST (FadingImage, repaintsOnlyWhenTheLevelItShowsChanges)
{
    QBX::FadingImageComponent glow;
    glow.setBounds (0, 0, 10, 10);
    glow.setVisible (true);
    auto& requests = RepaintRequests::countFor (glow);

    // opacity asked for, the level shown (of 255) and whether that repaints
    struct Step { float opacity; int level; bool repaints; };
    const Step steps[] {
        { 1.0f, 255, false },      // where it starts
        { 0.5f, 128, true },
        { 0.5015f, 128, false },   // 127.9: the same level
        { 0.504f, 129, true },
        { 1.7f, 255, true },       // limited to opaque
        { -0.2f, 0, true },
        { std::numeric_limits<float>::quiet_NaN(), 0, false },   // no number: not drawn
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.opacity);
        glow.setOpacity (step.opacity);
        EXPECT_EQ (glow.getOpacity(), (float) step.level / 255.0f);
        EXPECT_EQ (requests.whole + (int) requests.areas.size() > 0, step.repaints);
        requests.forget();
    }
}

TEST (FadingImage, aNewLevelRepaintsItsInkAndNotItsClearMiddle)
{
    // a ring-like picture: ink in a column at either side and a strip along the top; clear
    // in between, where a new opacity changes nothing
    Image ring (Image::ARGB, 200, 150, true);
    ring.clear ({ 0, 0, 30, 150 }, Colour (0x40ff8000));
    ring.clear ({ 170, 0, 30, 150 }, Colour (0x40ff8000));
    ring.clear ({ 0, 0, 200, 10 }, Colour (0x10ff8000));

    Component parent;
    parent.setBounds (0, 0, 400, 300);
    parent.setVisible (true);
    QBX::FadingImageComponent glow;
    glow.setImage (ring);
    parent.addAndMakeVisible (glow);
    glow.setBounds (50, 40, 200, 150);
    auto& requests = RepaintRequests::countFor (parent);

    glow.setOpacity (0.3f);
    EXPECT_EQ (requests.whole, 0);

    RectangleList<int> repainted;
    for (const auto& area : requests.areas)
        repainted.add (area - glow.getPosition());

    for (int y = 0; y < ring.getHeight(); ++y)
        for (int x = 0; x < ring.getWidth(); ++x)
            if (ring.getPixelAt (x, y).getAlpha() != 0)
                ASSERT_TRUE (repainted.containsPoint ({ x, y })) << "ink at " << x << ", " << y << " not repainted";

    // below the top strip, well inside the two columns, nothing changed
    EXPECT_FALSE (repainted.intersectsRectangle ({ 80, QBX::FadingImageComponent::inkBandRows + 2, 40, 40 }));
    EXPECT_LT (requests.areas.size(), 12u) << "a few rectangles, not one a row";
}

TEST (FadingImage, aNewLevelRepaintsAllThatChangesAndOneToOneNoMore)
{
    // a frame of hard-edged ink, clear outside and inside: a pixel resampled past its edge
    // changes the one beside it. It fills two bands of rows from top to bottom, so the bands
    // repainted end where the ink does.
    Image ring (Image::ARGB, 120, 2 * QBX::FadingImageComponent::inkBandRows, true);
    const Rectangle<int> ink { 10, 0, 100, ring.getHeight() };
    ring.clear (ink, Colour (0xffffa040));
    ring.clear (ink.reduced (14), Colours::transparentBlack);
    const Point<int> at { 31, 17 };

    for (const auto& placing : ScaledPictures::placings)
        for (const auto stretch : { 1, 2 })
            for (const auto& [from, to] : { std::pair { 1.0f, 0.35f }, std::pair { 0.35f, 0.8f } })
        {
            SCOPED_TRACE ("scale " + String (placing.scale) + " shifted " + placing.shift.toString()
                          + ", stretched " + String (stretch) + " times, opacity " + String (from) + " to " + String (to));

            ScaledPictures::ScaledWindow window (placing.scale);
            ScaledPictures::place (window, placing);
            QBX::FadingImageComponent glow;
            glow.setImage (ring);
            window.content.addAndMakeVisible (glow);
            glow.setBounds (at.x, at.y, ring.getWidth() * stretch, ring.getHeight() * stretch);
            glow.setOpacity (from);

            RectangleList<int> asked;
            const auto shown = ScaledPictures::repaintedAfter (window, [&] { glow.setOpacity (to); }, asked);

            // JUCE blends the first pixel of a run a level apart from the rest, so a repaint
            // that starts inside the ink may differ from a whole one by that
            EXPECT_LE (ScaledPictures::largestDifference (shown, window.picture()), 1) << "a change left unpainted";

            if (placing.oneToOne && stretch == 1)
                EXPECT_EQ (asked.getBounds(), ink + at) << "one to one, nothing beyond the ink";
        }
}

TEST (ScaledPicture, aFilmstripsNewFrameRepaintsAllThatChangesAndOneToOneNoMore)
{
    // a hard-edged bar: a pixel resampled past its edge changes the one beside it
    const auto& key = registerBarStrip();

    const Point<int> at { 23, 11 };

    // each frame shown, and where it differs from the one before, in the frame's pixels
    struct Step { float value; Rectangle<int> changed; };
    const Step steps[] { { 0.75f, { 6, 16, 8, 16 } },    // frame 3 from 1: rows 16..31 lit as well
                         { 0.5f, { 6, 16, 8, 8 } } };     // frame 2: rows 16..23 dark again

    for (const auto& placing : ScaledPictures::placings)
        for (const auto stretch : { 1, 2 })
        {
            SCOPED_TRACE ("scale " + String (placing.scale) + " shifted " + placing.shift.toString()
                          + ", frames stretched " + String (stretch) + " times");

            QBXLookAndFeel look (key, barStripFrames, false);
            ScaledPictures::ScaledWindow window (placing.scale);
            ScaledPictures::place (window, placing);
            QBX::FilmstripComponent strip;
            strip.setLookAndFeel (&look);
            window.content.addAndMakeVisible (strip);
            strip.setBounds (at.x, at.y, 20 * stretch, 40 * stretch);
            strip.setValue (0.25f);
            strip.refresh();

            for (const auto& step : steps)
            {
                RectangleList<int> asked;
                const auto shown = ScaledPictures::repaintedAfter (window, [&] { strip.setValue (step.value); strip.refresh(); }, asked);

                EXPECT_EQ (ScaledPictures::largestDifference (shown, window.picture()), 0) << "a change left unpainted";

                if (placing.oneToOne && stretch == 1)
                    EXPECT_EQ (asked.getBounds(), step.changed + at) << "one to one, nothing beyond the change";
            }

            strip.setLookAndFeel (nullptr);
        }
}

//==============================================================================
TEST (OpaqueImage, keptAsAnImageAnEdgeInMidPixelShowsThePictureOverItsGround)
{
    // 665 units at 0.9 (the editor's canvas at "Medium") end half way down pixel row 598
    Image white (Image::RGB, 100, 665, false);
    white.clear (white.getBounds(), Colours::white);

    for (int shot = 0; shot < 2; ++shot)
    {
        SCOPED_TRACE (shot == 0 ? "copy made" : "copy kept");
        ScaledPictures::ScaledWindow window (0.9f);
        QBX::OpaqueImageComponent picture (Colour (0xff0000ff));
        window.content.addAndMakeVisible (picture);
        picture.setImage (white);
        picture.setBounds (0, 0, 100, 665);
        picture.setBufferedToImage (true);

        if (shot == 1)
            window.picture();

        const auto drawn = window.picture();
        EXPECT_TRUE (picture.isOpaque());
        EXPECT_EQ (drawn.getPixelAt (40, 30), Colour (0xffffffff));

        // half the picture, half its blue ground
        const auto edge = drawn.getPixelAt (40, 598);
        EXPECT_NEAR (edge.getRed(), 128, 2) << edge.toDisplayString (true);
        EXPECT_NEAR (edge.getGreen(), 128, 2) << edge.toDisplayString (true);
        EXPECT_NEAR (edge.getBlue(), 255, 2) << edge.toDisplayString (true);
    }
}
