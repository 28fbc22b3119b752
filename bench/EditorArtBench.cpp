// The cost of the editor's filmstrips: decoding all nine once (what the first editor of a
// process pays, in time and memory), and loading them again for a further editor, which finds
// them decoded in JUCE's image cache.

#include <benchmark/benchmark.h>

#include "BinaryData.h"
#include "ui/widgets/QBXImageLoader.h"

#include <juce_events/juce_events.h>

namespace
{
    // key names the image in the loader, resource names the embedded data, and frames is the frame
    // count passed to the filmstrip load.
    struct StripResource { const char* key; const char* resource; int frames; };

    const StripResource strips[] {
        { "BIG_KNOB_RES", "knob_strip_big_png", 101 },          { "SMALL_KNOB_RES", "knob_strip_small_png", 101 },
        { "IN_OUT_KNOB_RES", "knob_strip_in_out_png", 51 },     { "KNOB_ARC_FILMSTRIP", "big_knob_ring_png", 101 },
        { "WIDTH_KNOB_ARC_FILMSTRIP", "width_knob_ring_png", 101 }, { "LAVA_ANIMATION_FILMSTRIP", "lava_animation_strip_png", 16 },
        { "METER_FILMSTRIP", "meter_strip_png", 101 },          { "SWITCH_FILMSTRIP", "switch_horizontal_strip_png", 2 },
        { "VERTICAL_SWITCH_FILMSTRIP", "switch_vertical_strip_png", 2 },
    };

    // Each iteration decodes all nine resources from their embedded bytes. Because bytes is reset
    // at the start of each pass, the reported total is that of the last pass alone.
    void decodeEveryStrip (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        double bytes = 0;

        for (auto _ : state)
        {
            bytes = 0;
            for (const auto& s : strips)
            {
                int size = 0;
                const auto* data = BinaryData::getNamedResource (s.resource, size);
                const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
                const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
                // Decoded size is row stride times rows, so any padding at the end of a row
                // counts: a 400-byte stride over 100 rows adds 40,000.
                bytes += (double) pixels.lineStride * pixels.height;
                benchmark::DoNotOptimize (image);
            }
        }

        state.counters["decoded_bytes"] = bytes;
    }

    void loadStripsForAFurtherEditor (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juceSystem;
        // The loader is a singleton, filled once with the nine embedded resources before timing
        // and deleted after it.
        auto* loader = juce::QBXImageLoader::getInstance();

        for (const auto& s : strips)
        {
            int size = 0;
            const auto* data = BinaryData::getNamedResource (s.resource, size);
            loader->addImage (s.key, data, size);
        }

        // the first editor's look-and-feels hold the decoded strips
        std::vector<FilmstripImages> firstEditor (std::size (strips));
        // Loaded once before timing and kept alive through the loop, so every timed load finds the
        // images already decoded.
        for (size_t i = 0; i < std::size (strips); ++i)
            firstEditor[i].load (strips[i].key, strips[i].key, strips[i].frames, 0, 0, {});

        for (auto _ : state)
        {
            for (const auto& s : strips)
            {
                // A fresh filmstrip for each load, destroyed at the end of each pass, so only the
                // load and its lookup are timed while firstEditor keeps the decoded images held.
                FilmstripImages strip;
                strip.load (s.key, s.key, s.frames, 0, 0, {});
                benchmark::DoNotOptimize (strip.image);
            }
        }

        juce::QBXImageLoader::deleteInstance();
    }
}

// Five fixed iterations, reported in milliseconds, since each iteration decodes every strip.
BENCHMARK (decodeEveryStrip)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (loadStripsForAFurtherEditor)->Unit (benchmark::kMicrosecond);
