// The glow composed with the background and the lava below it: a window repainted tick by
// tick, only where each tick asked, shows what the layers would draw, at every size, with a
// knob and the hint line below the glow changing too.

#include "support/ProductEditorFixture.h"
#include "support/RepaintRequests.h"

#include "ui/widgets/GlowComposite.h"
#include "ui/widgets/TiledCachedImage.h"

#include <gtest/gtest.h>

using namespace juce;

namespace GlowCompositing
{
    /** The largest difference in any channel, and how many pixels differ at all. */
    struct Difference
    {
        int largest = 0, pixels = 0;
    };

    Difference difference (const Image& a, const Image& b)
    {
        Difference d;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                const auto largest = jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                           std::abs (p.getBlue() - q.getBlue()));
                d.largest = jmax (d.largest, largest);
                d.pixels += largest > 0 ? 1 : 0;
            }

        return d;
    }

    struct OpenEditor
    {
        explicit OpenEditor (int sizeId) : editor (processor, processor.getParameterTree())
        {
            editor.guiSizeComboBox.setSelectedId (sizeId, sendNotificationSync);
            editor.setAnimationEnabled (true);
            editor.setVisible (true);
        }

        Image blank() const { return Image (Image::ARGB, editor.getWidth(), editor.getHeight(), true, SoftwareImageType()); }

        /** Everything, in layers, as the editor drew before the glow was composed. */
        Image layered()
        {
            parts.glowComposite.reset();
            auto image = blank();
            Graphics g (image);
            editor.paintEntireComponent (g, true);

            auto* pixels = dynamic_cast<QBX::TiledCachedImage*> (parts.backgroundComponent.getCachedComponentImage());
            parts.glowComposite = std::make_unique<QBX::GlowComposite> (parts.backgroundComponent, *pixels,
                                                                        *parts.lavaFilmstrip, parts.lavaGlowComponent);
            return image;
        }

        LevelledProcessor processor;
        KestruneMorvekAudioProcessorEditor editor;
        EditorParts parts { editor };
    };
}

TEST (GlowComposite, aWindowRepaintedTickByTickShowsWhatTheLayersDraw)
{
    const ScopedJuceInitialiser_GUI gui;

    for (const int size : { 1, 2, 3 })
    {
        SCOPED_TRACE ("size " + String (size));
        GlowCompositing::OpenEditor open (size);
        auto& asked = RepaintRequests::countFor (open.editor);

        // the window as the peer keeps it: painted whole once, then only where ticks ask
        auto window = open.blank();
        {
            Graphics g (window);
            open.editor.paintEntireComponent (g, true);

            // the ring, all but its outer edge beside the knobs and above the hint line, in
            // a context at the glow's scale, as its paint has
            const auto& glow = open.parts.lavaGlowComponent;
            const auto alongX = open.editor.getLocalPoint (&glow, Point<float> (1000.0f, 0.0f))
                                - open.editor.getLocalPoint (&glow, Point<float>());
            g.addTransform (AffineTransform::scale (alongX.x / 1000.0f));
            const auto covered = open.parts.glowComposite->coveredArea (g, glow).getBounds();
            EXPECT_GT (covered.getWidth() * covered.getHeight(), glow.getWidth() * glow.getHeight() * 3 / 4);
        }

        const auto first = window.createCopy();
        Random random (size);

        for (int tick = 1; tick <= 60; ++tick)
        {
            asked.forget();
            // loud, then quiet: the lava climbs and the glow brightens, then both fall back
            const auto level = tick <= 30 ? 0.5f + 0.5f * random.nextFloat() : 0.05f * random.nextFloat();
            open.processor.setLevels (level, level);
            open.editor.onTimer();

            // what lies between the background and the glow changes too: a knob beside the
            // ring turns, the hint line below it reads something else
            if (tick == 20)
            {
                open.parts.sizzleSlider.setValue (open.parts.sizzleSlider.getMaximum());
                open.parts.hintLabel.setText ("Drive of the Sizzle stage", dontSendNotification);
            }

            RectangleList<int> areas;
            for (const auto& area : asked.areas)
                areas.add (area);
            if (asked.whole > 0)
                areas = open.editor.getLocalBounds();

            Graphics g (window);
            g.reduceClipRegion (areas);
            open.editor.paintEntireComponent (g, true);

            if (tick % 15 == 0)
            {
                SCOPED_TRACE ("tick " + String (tick));
                const auto d = GlowCompositing::difference (window, open.layered());

                // JUCE blends the first pixel of a run it clips at an opacity a step brighter
                // than the rest, so a repaint's edge through the glow may differ by one
                EXPECT_LE (d.largest, 1);
                EXPECT_LT (d.pixels, 200);
            }
        }

        EXPECT_GT (GlowCompositing::difference (window, first).pixels, 20000) << "the lava and the glow moved";
    }
}
