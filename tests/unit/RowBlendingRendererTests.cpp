// The window's renderer draws every picture to the pixels JUCE's own renderer draws, in a
// window's set-up (an origin and a clip of scattered areas): pictures it copies in rows (whole
// pixels, ARGB or RGB, at any opacity, under any clip, partly off the canvas, in pieces, in a
// transparency layer) and pictures it leaves to JUCE (resampled, single-channel, onto an RGB
// canvas, onto the canvas they are part of); at an opacity below 1 a level apart where JUCE
// starts a run. What it draws is the same whatever areas a window paints, wherever its buffer
// lies: pictures on whole pixels, text and shapes. And the host's window holding the editor paints with it.

#include "ui/product/KestruneMorvekDefaultLookAndFeel.h"
#include "ui/widgets/RowBlendingRenderer.h"

#include "support/PictureDifferences.h"

#include <gtest/gtest.h>

#include <functional>

using namespace juce;

namespace RowBlendingFixtures
{
    constexpr int canvasWidth = 160, canvasHeight = 120;
    const Point<int> canvasOffset { 7, 4 };

    /** A premultiplied picture with clear, faint, half and solid pixels in no pattern. */
    Image picture (Image::PixelFormat format, int width, int height)
    {
        Image image (format, width, height, true);
        Random random (width * 31 + height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8 alphas[] = { 0, 3, 128, 255, (uint8) random.nextInt (256) };
                const auto alpha = alphas[random.nextInt (5)];
                image.setPixelAt (x, y, Colour ((uint8) random.nextInt (256), (uint8) random.nextInt (256),
                                                (uint8) random.nextInt (256), alpha));
            }

        return image;
    }

    /** An opaque ground that differs in every pixel, so a pixel touched that should not be
        shows. */
    Image canvas (Image::PixelFormat format)
    {
        Image image (format, canvasWidth, canvasHeight, false);

        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
                image.setPixelAt (x, y, Colour ((uint8) (x * 7), (uint8) (y * 5), (uint8) (x ^ y)));

        return image;
    }

    struct Scene
    {
        const char* name;
        std::function<void (Graphics&, const Image& canvas)> draw;
        Image::PixelFormat canvasFormat = Image::ARGB;

        // JUCE blends the first pixel of each run of a picture at an opacity below 1 a level
        // apart from the rest, where this renderer blends it as the rest
        int levelsApart = 0;
    };

    void PrintTo (const Scene& scene, std::ostream* os) { *os << scene.name; }

    const Image& argbPicture() { static const auto image = picture (Image::ARGB, 90, 70); return image; }
    const Image& rgbPicture()  { static const auto image = picture (Image::RGB, 90, 70); return image; }

    void drawAt (Graphics& g, const Image& image, float x, float y)
    {
        g.drawImageTransformed (image, AffineTransform::translation (x, y));
    }

    const Scene scenes[] = {
        { "ARGB on whole pixels",           [] (Graphics& g, auto&) { g.drawImageAt (argbPicture(), 20, 15); } },
        { "ARGB nearly opaque",             [] (Graphics& g, auto&) { g.setOpacity (254.0f / 255.0f); g.drawImageAt (argbPicture(), 20, 15); }, Image::ARGB, 1 },
        { "ARGB at half opacity",           [] (Graphics& g, auto&) { g.setOpacity (0.5f); g.drawImageAt (argbPicture(), 20, 15); }, Image::ARGB, 1 },
        { "ARGB faint",                     [] (Graphics& g, auto&) { g.setOpacity (0.02f); g.drawImageAt (argbPicture(), 20, 15); }, Image::ARGB, 1 },
        { "ARGB fully transparent",         [] (Graphics& g, auto&) { g.setOpacity (0.0f); g.drawImageAt (argbPicture(), 20, 15); } },
        { "RGB on whole pixels",            [] (Graphics& g, auto&) { g.drawImageAt (rgbPicture(), 20, 15); } },
        { "RGB at half opacity",            [] (Graphics& g, auto&) { g.setOpacity (0.5f); g.drawImageAt (rgbPicture(), 20, 15); }, Image::ARGB, 1 },
        { "a hair past whole pixels",       [] (Graphics& g, auto&) { drawAt (g, argbPicture(), 20.1f, 15.05f); } },
        { "between pixels",                 [] (Graphics& g, auto&) { drawAt (g, argbPicture(), 20.4f, 15.6f); } },
        { "between pixels at low quality",  [] (Graphics& g, auto&) { g.setImageResamplingQuality (Graphics::lowResamplingQuality);
                                                                      drawAt (g, rgbPicture(), 20.4f, 15.6f); } },
        { "scaled",                         [] (Graphics& g, auto&) { g.drawImageTransformed (argbPicture(), AffineTransform::scale (1.3f).translated (5.0f, 4.0f)); } },
        { "in a scaled context",            [] (Graphics& g, auto&) { g.addTransform (AffineTransform::scale (2.0f));
                                                                      g.drawImageTransformed (argbPicture(), AffineTransform::scale (0.5f).translated (10.0f, 7.5f)); } },
        { "under a round clip",             [] (Graphics& g, auto&) { Path round; round.addEllipse (25.5f, 18.3f, 70.0f, 55.0f);
                                                                      g.reduceClipRegion (round); g.setOpacity (0.7f); g.drawImageAt (argbPicture(), 20, 15); }, Image::ARGB, 1 },
        { "around an excluded area",        [] (Graphics& g, auto&) { g.excludeClipRegion ({ 40, 30, 20, 25 }); g.drawImageAt (rgbPicture(), 20, 15); } },
        { "partly off the canvas",          [] (Graphics& g, auto&) { g.setOpacity (0.6f); g.drawImageAt (argbPicture(), -30, 70);
                                                                      g.drawImageAt (rgbPicture(), 120, -40); }, Image::ARGB, 1 },
        { "a piece of a picture",           [] (Graphics& g, auto&) { g.setOpacity (0.8f); g.drawImageAt (argbPicture().getClippedImage ({ 13, 9, 41, 37 }), 33, 21); }, Image::ARGB, 1 },
        { "in a transparency layer",        [] (Graphics& g, auto&) { g.beginTransparencyLayer (0.6f); g.drawImageAt (argbPicture(), 20, 15);
                                                                      g.endTransparencyLayer(); } },
        { "single-channel",                 [] (Graphics& g, auto&) { g.drawImageAt (argbPicture().convertedToFormat (Image::SingleChannel), 20, 15); } },
        { "onto an RGB canvas",             [] (Graphics& g, auto&) { g.setOpacity (0.5f); g.drawImageAt (argbPicture(), 20, 15); }, Image::RGB },
        // two pixels to the right of where it is on the canvas: JUCE blends each pixel from one
        // it may have blended already
        { "onto the canvas it is part of",  [] (Graphics& g, const Image& c) { g.setOpacity (0.5f); g.drawImageAt (c.getClippedImage ({ 0, 0, 60, 50 }), 9, 4); } },
    };

    int largestDifference (const Image& a, const Image& b)
    {
        int largest = 0;
        forEachPixelDifference (a, b, [&] (int, int, int d) { largest = jmax (largest, d); });
        return largest;
    }

    /** The scene drawn as a window's peer draws: the canvas holds the areas to repaint, offset
        by this. */
    template <class Renderer>
    Image drawnBy (const Scene& scene)
    {
        auto image = canvas (scene.canvasFormat);
        RectangleList<int> areas;
        areas.add ({ 0, 0, 70, 50 });
        areas.add ({ 30, 60, 100, 40 });
        areas.add ({ 110, 5, 45, 110 });

        Renderer context (image, -canvasOffset, areas);
        Graphics g (context);
        scene.draw (g, image);
        return image;
    }
}

using namespace RowBlendingFixtures;

struct RowBlendingRendererScenes : ::testing::TestWithParam<Scene> {};

TEST_P (RowBlendingRendererScenes, drawThePixelsJucesRendererDraws)
{
    const auto& scene = GetParam();
    const auto jucesPixels = drawnBy<LowLevelGraphicsSoftwareRenderer> (scene);
    const auto ours = drawnBy<QBX::RowBlendingRenderer> (scene);

    if (scene.levelsApart == 0)
        EXPECT_EQ (firstDifference (ours, jucesPixels), "");
    else
        EXPECT_LE (largestDifference (ours, jucesPixels), scene.levelsApart);

    if (std::string (scene.name) != "ARGB fully transparent")
    {
        EXPECT_NE (firstDifference (jucesPixels, canvas (scene.canvasFormat)), "") << "the scene draws nothing";
    }
}

INSTANTIATE_TEST_SUITE_P (Pictures, RowBlendingRendererScenes, ::testing::ValuesIn (scenes),
                          [] (const auto& testInfo)
                          {
                              auto name = String (testInfo.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });

namespace RowBlendingFixtures
{
    /** What a window draws whose pixels JUCE works out from where a run of pixels starts, from
        the clip's bounds or from the origin of the buffer it paints into. (A picture resampled
        where it is drawn depends on the clip as JUCE resamples it: the editor draws none.) */
    const Scene windowScenes[] = {
        { "text in a scaled window",   [] (Graphics& g, auto&) { g.addTransform (AffineTransform::scale (0.9f));
                                                                 g.setColour (Colour (0xff747d81));
                                                                 g.setFont (17.3f);
                                                                 g.drawText ("EEEE HTTF = FLT", 6, 9, 160, 30, Justification::topLeft);
                                                                 g.setColour (Colours::white);
                                                                 g.drawText ("LIFE == TEETH", 13, 61, 160, 30, Justification::topLeft); } },
        { "a picture at an opacity",   [] (Graphics& g, auto&) { g.setOpacity (0.45f); g.drawImageAt (argbPicture(), 20, 15); } },
        { "shapes in a scaled window", [] (Graphics& g, auto&) { g.addTransform (AffineTransform::scale (0.8f));
                                                                 g.setColour (Colours::white.withAlpha (0.6f));
                                                                 g.fillRoundedRectangle (12.3f, 20.7f, 150.0f, 90.0f, 10.0f);
                                                                 g.setColour (Colour (0xffe07020));
                                                                 g.drawRoundedRectangle (30.5f, 40.2f, 120.0f, 60.0f, 8.0f, 1.5f);
                                                                 g.drawLine (10.2f, 130.6f, 180.0f, 135.1f, 2.0f);
                                                                 g.drawRect (Rectangle<float> (20.3f, 100.6f, 150.0f, 30.2f), 1.5f); } },
    };
}

TEST (RowBlendingRenderer, aWindowPaintedInAreasShowsWhatItShowsPaintedWhole)
{
    for (const auto& scene : windowScenes)
    {
        SCOPED_TRACE (scene.name);

        auto whole = canvas (Image::ARGB);
        {
            QBX::RowBlendingRenderer context (whole, {}, whole.getBounds());
            Graphics g (context);
            scene.draw (g, whole);
        }

        ASSERT_NE (firstDifference (whole, canvas (Image::ARGB)), "") << "the scene draws nothing";

        // as a window paints the areas it was asked to: into a buffer the size of their bounds
        // that holds what the window showed there, with an origin moving the window onto it
        Random random (7);

        for (int trial = 0; trial < 40; ++trial)
        {
            RectangleList<int> areas;

            for (int i = 1 + random.nextInt (4); --i >= 0;)
                areas.add ({ random.nextInt (canvasWidth - 8), random.nextInt (canvasHeight - 8),
                             4 + random.nextInt (canvasWidth / 2), 4 + random.nextInt (canvasHeight / 2) });

            areas.clipTo (Rectangle<int> (canvasWidth, canvasHeight));
            const auto bounds = areas.getBounds();
            const auto buffer = canvas (Image::ARGB).getClippedImage (bounds).createCopy();

            {
                auto inBuffer = areas;
                inBuffer.offsetAll (-bounds.getPosition());
                QBX::RowBlendingRenderer context (buffer, -bounds.getPosition(), inBuffer);
                Graphics g (context);
                scene.draw (g, buffer);
            }

            for (const auto& area : areas)
                ASSERT_EQ (firstDifference (buffer.getClippedImage (area - bounds.getPosition()), whole.getClippedImage (area)), "")
                    << "in " << area.toString() << " of " << bounds.toString();
        }
    }
}

TEST (RowBlendingRenderer, theHostsWindowHoldingTheEditorPaintsWithIt)
{
    // the host's component around the editor has no look-and-feel of its own, and a window
    // paints through the context its top-level component's look-and-feel makes
    KestruneMorvekDefaultLookAndFeel look;
    look.installAsDefault();
    Component hostsWrapper;

    Image image (Image::ARGB, 10, 10, true);
    const auto context = hostsWrapper.getLookAndFeel().createGraphicsContext (image, {}, image.getBounds());

    EXPECT_NE (dynamic_cast<QBX::RowBlendingRenderer*> (context.get()), nullptr);
}
