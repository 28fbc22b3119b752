// The product editor's cost on the message thread, drawn by the renderer its window paints with
// (JUCE's software renderer with rows of pictures blended several pixels at a time): a full
// paint of the window at each size (extra panel closed and open), one 33 ms tick (meters, clip
// lights, lava) with the repaint of what it moved, and opening an editor once the pictures are
// decoded. Needs an X display (xvfb-run), as any editor does.

#include <benchmark/benchmark.h>

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "tests/support/EditorTestAccess.h"
#include "tests/support/RepaintRequests.h"
#include "ui/widgets/ScaledImageCache.h"

#include <juce_events/juce_events.h>

#include <set>

namespace
{
    /** The processor as its audio path leaves it for the editor: a level on each side. */
    struct Playing : KestruneMorvekAudioProcessor
    {
        void setLevels (float in, float out)
        {
            inputLevel.store (in);
            outputLevel.store (out);
        }
    };

    struct OpenEditor
    {
        explicit OpenEditor (int sizeId, bool panelOpen = false)
            : editor (processor, processor.getParameterTree())
        {
            editor.guiSizeComboBox.setSelectedId (sizeId, juce::sendNotificationSync);
            if (panelOpen)
                editor.buttonClicked (&parts.expandButton);
            processor.setLevels (0.5f, 0.7f);
        }

        juce::Image canvas() const
        {
            return juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
        }

        /** What the host's window paints through: its component around the editor has no
            look-and-feel of its own, so the default one, which the editor installed, makes it. */
        static std::unique_ptr<juce::LowLevelGraphicsContext> windowContext (const juce::Image& image)
        {
            return juce::LookAndFeel::getDefaultLookAndFeel().createGraphicsContext (image, {}, image.getBounds());
        }

        Playing processor;
        KestruneMorvekAudioProcessorEditor editor;
        EditorParts parts { editor };
    };

    void fullPaint (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        OpenEditor open ((int) state.range (0), state.range (1) != 0);
        auto image = open.canvas();

        for (auto _ : state)
        {
            const auto context = OpenEditor::windowContext (image);
            juce::Graphics g (*context);
            open.editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (10, 10));
        }

        state.counters["pixels"] = (double) (image.getWidth() * image.getHeight());
    }

    /** One tick with audio playing, and the repaint of what it asked to repaint: the parts of
        the two meters whose frames changed, and with the animation on the lava's change and
        the glow's ink (the arcs move only with their parameters). The levels are random at
        every tick, so the meters jump further than music moves them. */
    void tickAndRepaint (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        OpenEditor open ((int) state.range (0));
        const bool animation = state.range (1) != 0;
        open.editor.setAnimationEnabled (animation);
        open.editor.setVisible (true);
        auto image = open.canvas();
        auto& asked = RepaintRequests::countFor (open.editor);

        juce::Random random (1);
        double pixels = 0.0, ticks = 0.0;

        for (auto _ : state)
        {
            asked.forget();
            open.processor.setLevels (random.nextFloat(), random.nextFloat());
            open.editor.onTimer();

            const auto context = OpenEditor::windowContext (image);
            juce::Graphics g (*context);
            juce::RectangleList<int> areas;
            for (const auto& r : asked.areas)
                areas.add (r);
            if (asked.whole > 0)
                areas = open.editor.getLocalBounds();

            g.reduceClipRegion (areas);
            open.editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (600, 300));

            for (const auto& r : areas)
                pixels += (double) r.getWidth() * r.getHeight();
            ticks += 1.0;
        }

        state.counters["repainted_pixels"] = ticks > 0.0 ? pixels / ticks : 0.0;

        // what the window-scaled copies of the pictures drawn so far hold, for every editor of the process
        state.counters["scaled_copy_bytes"] = (double) juce::SharedResourcePointer<QBX::ScaledImageCache>()->getBytesHeld();
    }

    /** The tick alone: reading the levels and setting the meters, lights and lava. */
    void tickOnly (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        OpenEditor open (2);
        open.editor.setAnimationEnabled (true);
        juce::Random random (1);

        for (auto _ : state)
        {
            open.processor.setLevels (random.nextFloat(), random.nextFloat());
            open.editor.onTimer();
        }
    }

    /** The distinct decoded pixels an editor's filmstrips and pictures hold, by pixel buffer. */
    void collectPixels (KestruneMorvekAudioProcessorEditor& editor, std::set<const void*>& seen, double& bytes)
    {
        EditorParts e (editor);
        const auto add = [&] (const juce::Image& image)
        {
            if (image.isNull() || ! seen.insert (image.getPixelData()).second)
                return;
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
            bytes += (double) pixels.lineStride * image.getHeight();
        };

        for (auto* look : { e.looks.bigKnobLookAndFeel.get(), e.looks.smallKnobLookAndFeel.get(), e.looks.inOutKnobLookAndFeel.get(),
                            e.looks.knobArcLookAndFeel.get(), e.looks.widthKnobArcLookAndFeel.get(), e.looks.lavaLookAndFeel.get(),
                            e.looks.meterLookAndFeel.get(), e.looks.switchLookAndFeel.get(), e.looks.verticalSwitchLookAndFeel.get() })
            add (look->filmstrip.image);

        add (e.backgroundComponent.getImage());
        add (e.bottomBackgroundComponent.getImage());
        add (e.lavaGlowComponent.getImage());
    }

    /** Opening an editor once another has decoded the pictures: what every further editor of
        the process costs. The counters give the decoded pictures' memory for one editor and
        for two open at once, which share it. */
    void openFurtherEditor (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        OpenEditor first (2);

        for (auto _ : state)
        {
            Playing processor;
            KestruneMorvekAudioProcessorEditor editor (processor, processor.getParameterTree());
            benchmark::DoNotOptimize (editor.getWidth());
        }

        Playing processor;
        KestruneMorvekAudioProcessorEditor second (processor, processor.getParameterTree());
        std::set<const void*> seen;
        double oneEditor = 0, twoEditors = 0;
        collectPixels (first.editor, seen, oneEditor);
        twoEditors = oneEditor;
        collectPixels (second, seen, twoEditors);

        state.counters["picture_bytes_one_editor"] = oneEditor;
        state.counters["picture_bytes_two_editors"] = twoEditors;
    }
}

BENCHMARK (fullPaint)->ArgsProduct ({ { 1, 2, 3 }, { 0, 1 } })->ArgNames ({ "size", "panel" })->Unit (benchmark::kMillisecond);
BENCHMARK (tickAndRepaint)->ArgsProduct ({ { 1, 2, 3 }, { 0, 1 } })->ArgNames ({ "size", "animation" })->Unit (benchmark::kMicrosecond);
BENCHMARK (tickOnly)->Unit (benchmark::kMicrosecond);
BENCHMARK (openFurtherEditor)->Unit (benchmark::kMillisecond)->Iterations (10);
