// Pictures drawn in pieces: bit for bit the pixels of the picture drawn at once, at any opacity,
// under a clip of scattered areas and over a ground of varied colour; pieces that hold ink and
// only those; and a component kept in an image and copied in tiles, as JUCE's own buffering
// draws it (but for JUCE's rounding at its edges), also after part of it is painted again.

#include "ui/widgets/FadingImageComponent.h"
#include "ui/widgets/InkTiles.h"
#include "ui/widgets/OpaqueImageComponent.h"
#include "ui/widgets/TiledCachedImage.h"

#include "support/PictureDifferences.h"

#include <gtest/gtest.h>

using namespace juce;
using QBX::InkTiles;

namespace InkTileFixtures
{
    /** A ring of ink, fading outwards, around a clear middle, with a lone pixel of ink in a
        corner tile: several tiles wide and high, so cuts fall through ink, beside it and in
        clear columns. */
    Image ring()
    {
        Image picture (Image::ARGB, 230, 170, true);
        const Point<float> centre (115.0f, 85.0f);

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const auto d = centre.getDistanceFrom ({ (float) x, (float) y });

                if (d > 60.0f && d < 84.0f)
                    picture.setPixelAt (x, y, Colour ((uint8) (x + 20), (uint8) (y + 40), 200,
                                                      (uint8) (255.0f * (84.0f - d) / 24.0f)));
            }

        picture.setPixelAt (225, 3, Colour (0x80402010));
        return picture;
    }

    /** A picture without an alpha channel, a different colour in every pixel. */
    Image opaque()
    {
        Image picture (Image::RGB, 150, 140, false);

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                picture.setPixelAt (x, y, Colour ((uint8) (x * 3), (uint8) (y * 5), (uint8) (x ^ y)));

        return picture;
    }

    /** A canvas with a ground that differs in every pixel, so a pixel a draw should have left
        alone shows if it was touched. */
    Image groundCanvas (int width = 300, int height = 240)
    {
        Image canvas (Image::ARGB, width, height, true);

        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
                canvas.setPixelAt (x, y, Colour ((uint8) (y * 7), (uint8) (x * 5), (uint8) (x + y), (uint8) 255));

        return canvas;
    }

    /** Scattered areas, as a tick repaints: crossing tile edges, inside one tile, and meeting
        side by side. */
    RectangleList<int> scatteredAreas()
    {
        RectangleList<int> areas;
        areas.addWithoutMerging ({ 10, 5, 90, 40 });
        areas.addWithoutMerging ({ 150, 60, 30, 120 });
        areas.addWithoutMerging ({ 180, 60, 50, 20 });
        areas.addWithoutMerging ({ 40, 150, 12, 12 });
        areas.addWithoutMerging ({ 0, 200, 300, 9 });
        return areas;
    }
}

//==============================================================================
TEST (InkTiles, drawnInTilesAPictureIsThePixelsOfItDrawnAtOnce)
{
    using namespace InkTileFixtures;

    struct Case { const char* what; Image picture; float opacity; Point<int> at; bool clipped; };
    const Case cases[] {
        { "ring, opaque", ring(), 1.0f, { 17, 9 }, true },
        { "ring, see-through", ring(), 0.62f, { 17, 9 }, true },
        { "ring, faint", ring(), 0.13f, { 40, 31 }, true },
        { "ring, see-through, unclipped", ring(), 0.62f, { 3, 50 }, false },
        { "ring, almost opaque", ring(), 254.0f / 255.0f, { 17, 9 }, true },
        { "no alpha channel", opaque(), 1.0f, { 61, 22 }, true },
        { "no alpha channel, see-through", opaque(), 0.45f, { 61, 22 }, true },
        { "partly off the canvas", ring(), 0.62f, { -60, 120 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto placement = AffineTransform::translation ((float) c.at.x, (float) c.at.y);
        const auto tiles = c.opacity < 1.0f ? InkTiles::ofTranslucent (c.picture) : InkTiles::of (c.picture);

        const auto drawn = [&] (bool inTiles)
        {
            auto canvas = groundCanvas();
            Graphics g (canvas);

            if (c.clipped)
                g.reduceClipRegion (scatteredAreas());

            g.setOpacity (c.opacity);

            if (inTiles)
                InkTiles::draw (g, c.picture, tiles, placement);
            else
                g.drawImageTransformed (c.picture, placement);

            return canvas;
        };

        const auto atOnce = drawn (false);
        ASSERT_NE (firstDifference (atOnce, groundCanvas()), "") << "the case draws something";
        EXPECT_EQ (firstDifference (drawn (true), atOnce), "");
    }
}

TEST (InkTiles, opaquePiecesAreTheRunsOfInkInEachBandOfRows)
{
    using namespace InkTileFixtures;

    Image clear (Image::ARGB, 130, 70, true);
    Image onePixel (Image::ARGB, 130, 70, true);
    onePixel.setPixelAt (70, 5, Colour (0x01000000));
    Image colourWithoutAlpha (Image::ARGB, 130, 70, true);
    {
        // not a valid premultiplied pixel, but drawing it would still change what is below
        Image::BitmapData pixels (colourWithoutAlpha, Image::BitmapData::readWrite);
        pixels.getPixelPointer (3, 66)[0] = 9;
    }

    // in one band, ink eight clear columns apart is one piece; in the next, nine apart is two
    Image gaps (Image::ARGB, 130, 70, true);
    for (const auto x : { 10, 19 })
        gaps.setPixelAt (x, 20, Colour (0xff102030));
    for (const auto x : { 10, 20 })
        gaps.setPixelAt (x, 40, Colour (0xff102030));

    struct Case { const char* what; Image picture; std::vector<Rectangle<int>> pieces; };
    const Case cases[] {
        { "clear", clear, {} },
        { "one faint pixel", onePixel, { { 70, 0, 1, 16 } } },
        { "colour without alpha, in the short last band", colourWithoutAlpha, { { 3, 64, 1, 6 } } },
        { "short gaps joined, longer ones not", gaps, { { 10, 16, 10, 16 }, { 10, 32, 1, 16 }, { 20, 32, 1, 16 } } },
        { "no alpha channel", opaque(), InkTiles::covering (150, 140) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (InkTiles::of (c.picture), c.pieces);
    }

    EXPECT_EQ (InkTiles::covering (130, 70),
               (std::vector<Rectangle<int>> { { 0, 0, 64, 64 }, { 64, 0, 64, 64 }, { 128, 0, 2, 64 },
                                              { 0, 64, 64, 6 }, { 64, 64, 64, 6 }, { 128, 64, 2, 6 } }));
}

TEST (InkTiles, opaquePiecesHoldEveryInkedPixelAndFollowARoundOutline)
{
    const auto picture = InkTileFixtures::ring();
    RectangleList<int> covered;

    for (const auto& piece : InkTiles::of (picture))
    {
        EXPECT_FALSE (covered.intersectsRectangle (piece)) << "pieces overlap at " << piece.toString();
        covered.addWithoutMerging (piece);
    }

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != Colour())
                ASSERT_TRUE (covered.containsPoint ({ x, y })) << "ink at " << x << ", " << y << " in no piece";

    // clear pixels a square tile round the ring's ink would still have drawn: beside the ring
    // in its lowest band, in the clear middle, and in the corner by the lone pixel
    for (const auto clearPixel : { Point<int> (5, 160), Point<int> (115, 85), Point<int> (200, 10) })
        EXPECT_FALSE (covered.containsPoint (clearPixel)) << clearPixel.toString();
}

TEST (InkTiles, seeThroughPiecesHoldEveryInkedPixelAndStartInAClearColumn)
{
    const auto picture = InkTileFixtures::ring();
    const auto pieces = InkTiles::ofTranslucent (picture);

    RectangleList<int> covered;

    for (const auto& piece : pieces)
    {
        SCOPED_TRACE (piece.toString());
        EXPECT_FALSE (covered.intersectsRectangle (piece)) << "pieces overlap";
        covered.addWithoutMerging (piece);

        if (piece.getX() > 0)
            for (int y = piece.getY(); y < piece.getBottom(); ++y)
                ASSERT_EQ (picture.getPixelAt (piece.getX(), y), Colour()) << "a cut through ink at row " << y;
    }

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != Colour())
                ASSERT_TRUE (covered.containsPoint ({ x, y })) << "ink at " << x << ", " << y << " in no piece";

    // the ring's clear middle, wider than a tile across all the rows of the middle band of
    // pieces, is left out there
    EXPECT_FALSE (covered.containsPoint ({ 115, 85 }));
}

TEST (InkTiles, theGlowDrawnInTilesIsThePixelsOfJucesDrawAtEveryOpacity)
{
    using namespace InkTileFixtures;

    // the glow, through the process's copies, and the picture drawn by JUCE at the opacity
    struct Reference : Component
    {
        void paint (Graphics& g) override
        {
            g.setOpacity (opacity);
            g.drawImageAt (ring(), 0, 0);
        }

        float opacity = 1.0f;
    };

    for (const auto opacity : { 1.0f, 0.45f, 0.13f })
    {
        SCOPED_TRACE (opacity);
        Component withGlow, withReference;
        QBX::FadingImageComponent glow;
        Reference reference;
        reference.opacity = opacity;

        for (auto [parent, child] : { std::pair<Component*, Component*> { &withGlow, &glow }, { &withReference, &reference } })
        {
            parent->setBounds (0, 0, 300, 240);
            parent->addAndMakeVisible (child);
            child->setBounds (31, 17, 230, 170);
        }

        glow.setImage (ring());
        glow.setOpacity (opacity);
        ASSERT_EQ (glow.getOpacity(), reference.opacity = Colours::black.withAlpha (opacity).getFloatAlpha());

        const auto drawn = [] (Component& c)
        {
            auto canvas = groundCanvas();
            Graphics g (canvas);
            g.reduceClipRegion (scatteredAreas());
            c.paintEntireComponent (g, true);
            return canvas;
        };

        EXPECT_EQ (firstDifference (drawn (withGlow), drawn (withReference)), "");
    }
}

//==============================================================================
TEST (TiledCachedImage, drawsThePixelsOfJucesOwnBufferingAlsoAfterAPartIsPaintedAgain)
{
    using namespace InkTileFixtures;

    struct Window : Component
    {
        Window (float scale, Rectangle<int> placed, bool tiled)
        {
            setSize (roundToInt ((float) placed.getRight() * scale), roundToInt ((float) placed.getBottom() * scale));
            addAndMakeVisible (content);
            content.setBounds (placed.withZeroOrigin().withSize (placed.getRight(), placed.getBottom()));
            content.setTransform (AffineTransform::scale (scale));
            content.addAndMakeVisible (view);
            view.setBounds (0, placed.getY(), placed.getRight(), placed.getHeight());   // as the editor's below its top bar
            view.addAndMakeVisible (picture);
            picture.setImage (opaque().rescaled (placed.getWidth(), placed.getHeight()));
            picture.setBounds (placed.withY (0));

            if (tiled)
                picture.setCachedComponentImage (new QBX::TiledCachedImage (picture));
            else
                picture.setBufferedToImage (true);
        }

        Image paintInto (Image canvas, const RectangleList<int>& areas)
        {
            Graphics g (canvas);
            g.reduceClipRegion (areas);
            paintEntireComponent (g, true);
            return canvas;
        }

        Component content, view;
        QBX::OpaqueImageComponent picture { Colour (0xff102030) };
    };

    // where the picture lies in the scaled content: a small one, and the editor's background
    // below its top bar
    std::vector<Rectangle<int>> placements { { 0, 70, 1300, 665 } };

    for (int y = 10; y < 90; y += 10)   // float rounding puts some of these just short of whole pixels
        placements.push_back ({ 10, y, 300, 200 });

    for (const auto& placed : placements)
        for (const auto scale : { 1.0f, 0.9f, 0.8f })
        {
            SCOPED_TRACE ("scale " + String (scale) + ", placed at " + placed.toString());
            Window juces (scale, placed, false), tiled (scale, placed, true);
            const auto whole = RectangleList<int> (juces.getLocalBounds());
            const auto ground = groundCanvas (juces.getWidth(), juces.getHeight());

            // Where float rounding puts the picture a millionth of a pixel short of a whole
            // one, JUCE resamples it rather than copying it, and its last column and row take
            // a level or two from beyond its edge; the tiles copy it.
            const auto onDevice = (placed.toFloat() * scale).toNearestInt();
            RectangleList<int> lastColumnAndRow (onDevice.withLeft (onDevice.getRight() - 1));
            lastColumnAndRow.add (onDevice.withTop (onDevice.getBottom() - 1));

            auto expected = juces.paintInto (ground.createCopy(), whole);
            auto actual = tiled.paintInto (ground.createCopy(), whole);
            EXPECT_EQ (firstDifference (actual, expected, lastColumnAndRow), "") << "first paint";

            // a new picture, and only parts of the window painted again: the kept image is
            // painted again where it was invalidated, and copied where the clip reaches
            for (auto* w : { &juces, &tiled })
            {
                w->picture.setImage (ring().rescaled (placed.getWidth(), placed.getHeight()));
                w->picture.repaint();
            }

            expected = juces.paintInto (expected, scatteredAreas());
            actual = tiled.paintInto (actual, scatteredAreas());
            EXPECT_EQ (firstDifference (actual, expected, lastColumnAndRow), "") << "parts painted again";
        }
}
