#pragma once

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <vector>

/** The product's sound pinned down: a table of settings, each rendered in-process through the
    processor's processBlock (so latency, the bypass delay and the dry-path alignment are part
    of it) from a seeded input with the grit noise seeded too, and a compact file format for
    the renders.

    tools/morvek_reference_render.cpp writes the renders of a build into a file; the sound
    test renders the same table with the code under test and compares. Both sides compile
    this header, so a render means the same thing on each. Changing the table, the input or
    the way a case is driven means making the reference file again from the code the sound is
    pinned to (tools/make_reference_renders.sh). */
namespace ChainRenders
{
    constexpr int frames = 1024;
    constexpr int preparedBlock = 256;

    /** The host's block lengths, in turn: a short one, and one longer than prepared, which the
        processor runs in slices. */
    inline std::vector<int> pieceLengths()   { return { 256, 100, 300, 368 }; }

    constexpr juce::int64 inputSeed = 20261213;
    constexpr juce::int64 gritSeed = 77;

    struct Case
    {
        juce::String name;
        double rate = 44100.0;
        int inputs = 2, outputs = 2;
        bool allStagesOn = true;   // false: the product's default settings
        int path = 0;              // "Mode": 0 "Mode 1", 1 "Mode 2"
        float magnitude = 100.0f;
        int boostMode = 0, heatMode = 0, sizzleMode = 0, clipMode = 0;
        float width = 80.0f;
        bool widthHighPass = false;
        float mix = 100.0f;
        bool invert = false;
        bool powerOffHalfway = false;
    };

    /** Every mode of every stage that has modes, with both orders, three magnitudes and two
        rates; "Power" switched off halfway; the defaults; and the two layouts with a mono input. */
    inline std::vector<Case> cases()
    {
        std::vector<Case> list;
        const float widths[] = { 80.0f, 30.0f, 0.0f, 100.0f };

        for (double rate : { 44100.0, 96000.0 })
            for (int path : { 0, 1 })
                for (float magnitude : { 0.0f, 50.0f, 100.0f })
                    for (int row = 0; row < 4; ++row)
                    {
                        Case c;
                        c.rate = rate;
                        c.path = path;
                        c.magnitude = magnitude;
                        c.boostMode = row;
                        c.heatMode = row;
                        c.sizzleMode = row % 3;
                        c.clipMode = row % 2;
                        c.width = widths[row];
                        c.widthHighPass = row == 3;
                        c.mix = (row + path) % 2 == 0 ? 100.0f : 60.0f;
                        c.invert = row == 2;
                        list.push_back (c);
                    }

        for (double rate : { 44100.0, 96000.0 })
            for (int path : { 0, 1 })
                for (int row = 0; row < 4; ++row)
                {
                    Case c;
                    c.rate = rate;
                    c.path = path;
                    c.boostMode = c.heatMode = row;
                    c.sizzleMode = row % 3;
                    c.clipMode = row % 2;
                    c.mix = row % 2 == 0 ? 100.0f : 60.0f;
                    c.powerOffHalfway = true;
                    list.push_back (c);
                }

        for (double rate : { 44100.0, 96000.0 })
            for (bool off : { false, true })
            {
                Case c;
                c.rate = rate;
                c.allStagesOn = false;
                c.powerOffHalfway = off;
                list.push_back (c);
            }

        for (int outputs : { 1, 2 })
        {
            Case c;
            c.inputs = 1;
            c.outputs = outputs;
            c.mix = 60.0f;
            c.heatMode = c.boostMode = outputs + 1;
            list.push_back (c);
        }

        for (auto& c : list)
            c.name = juce::String (c.inputs) + "in" + juce::String (c.outputs) + "out " + juce::String ((int) c.rate) + " Hz "
                   + (c.allStagesOn ? "all on, Mode " + juce::String (c.path + 1) + ", Magnitude " + juce::String ((int) c.magnitude)
                                        + ", Boost " + juce::String (c.boostMode) + ", Heat " + juce::String (c.heatMode)
                                        + ", Sizzle " + juce::String (c.sizzleMode) + ", Clip " + juce::String (c.clipMode)
                                        + ", Width " + juce::String ((int) c.width) + (c.widthHighPass ? " high-pass" : "")
                                        + ", Mix " + juce::String ((int) c.mix) + (c.invert ? ", inverted" : "")
                                    : juce::String ("defaults"))
                   + (c.powerOffHalfway ? ", Power off halfway" : "");

        return list;
    }

    /** Seeded noise over a low tone, with a decaying burst every 256 samples so the transient
        and level-dependent stages have something to follow; the channels differ. */
    inline juce::AudioBuffer<float> input (double rate)
    {
        juce::AudioBuffer<float> b (2, frames);
        juce::Random random (inputSeed);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i)
            {
                const double t = i / rate;
                const double burst = std::exp (-(double) (i % 256) / 40.0);
                const double tone = 0.4 * std::sin (juce::MathConstants<double>::twoPi * (60.0 + 25.0 * c) * t);
                const double noise = (0.15 + 0.6 * burst) * (2.0 * random.nextDouble() - 1.0);
                b.setSample (c, i, (float) (tone + noise));
            }

        return b;
    }

    inline void set (juce::AudioProcessor& p, const juce::String& id, float value)
    {
        for (auto* parameter : p.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == id)
                ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    /** The settings of a case, made after prepare as a host restoring a session would. */
    inline void applySettings (juce::AudioProcessor& p, const Case& c)
    {
        set (p, paramMix, c.mix);
        set (p, paramInvertPolarity, c.invert ? 1.0f : 0.0f);

        if (! c.allStagesOn)
            return;

        set (p, paramUseAlternateSignalPath, (float) c.path);
        set (p, paramMagnitude, c.magnitude);
        set (p, paramIn, 2.0f);
        set (p, paramOut, -1.0f);

        set (p, paramPunch, 70.0f);
        set (p, paramBoost, 70.0f);
        set (p, paramBoostFrequency, 30.0f);
        set (p, paramBoostMode, (float) c.boostMode);
        set (p, paramBody, 70.0f);
        set (p, paramHeat, 70.0f);
        set (p, paramHeatMode, (float) c.heatMode);
        set (p, paramSizzle, 70.0f);
        set (p, paramSizzleMode, (float) c.sizzleMode);
        set (p, paramWidth, c.width);
        set (p, paramWidthUseHighPass, c.widthHighPass ? 1.0f : 0.0f);
        set (p, paramWidthFrequency, 300.0f);
        set (p, paramClip, 70.0f);
        set (p, paramClipMode, (float) c.clipMode);
        set (p, paramFilterHpf, 40.0f);
        set (p, paramFilterLpf, 16000.0f);
        set (p, paramFilterTilt, 65.0f);
        set (p, paramEQLowShelfGain, 3.0f);
        set (p, paramEQLowMidPeakGain, 4.0f);
        set (p, paramEQHighShelfGain, -2.0f);
    }

    /** Settings moved while the case plays, so every stage takes a change up mid-stream. */
    inline void moveSettings (juce::AudioProcessor& p, const Case& c)
    {
        if (! c.allStagesOn)
        {
            set (p, paramMix, 80.0f);
            return;
        }

        set (p, paramPunch, 40.0f);
        set (p, paramBoost, 90.0f);
        set (p, paramBoostFrequency, 45.0f);
        set (p, paramBody, 30.0f);
        set (p, paramHeat, 35.0f);
        set (p, paramSizzle, 90.0f);
        set (p, paramClip, 100.0f);
        set (p, paramFilterHpf, 120.0f);
        set (p, paramFilterLpf, 9000.0f);
        set (p, paramEQLowMidPeakGain, -5.0f);
        set (p, paramEQHighShelfFreq, 7000.0f);
        set (p, paramWidth, c.width == 0.0f ? 0.0f : c.width + 5.0f);
    }

    /** The case rendered through a new processor: frames samples of every output channel. */
    inline juce::AudioBuffer<float> render (const Case& c)
    {
        KestruneMorvekAudioProcessor p;

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (c.inputs));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (c.outputs));
        if (! p.setBusesLayout (layout))
            return {};

        p.prepareToPlay (c.rate, preparedBlock);
        applySettings (p, c);
        p.getChain().sizzle.setGritSeed (gritSeed);

        const auto source = input (c.rate);
        const int channels = juce::jmax (c.inputs, c.outputs);
        juce::AudioBuffer<float> out (channels, frames);
        out.clear();
        for (int ch = 0; ch < c.inputs; ++ch)
            out.copyFrom (ch, 0, source, ch, 0, frames);

        juce::MidiBuffer midi;
        const auto pieces = pieceLengths();
        int start = 0;

        for (size_t n = 0; n < pieces.size() && start < frames; ++n)
        {
            if (n == 1)
                moveSettings (p, c);
            if (n == 2 && c.powerOffHalfway)
                set (p, paramPower, 0.0f);

            const int length = juce::jmin (pieces[n], frames - start);
            juce::AudioBuffer<float> piece (out.getArrayOfWritePointers(), channels, start, length);
            p.processBlock (piece, midi);
            start += length;
        }

        out.setSize (c.outputs, frames, true);
        return out;
    }

    //==============================================================================
    /** A set of renders as written to and read from a file: zlib-compressed, each channel's
        floats split into their four byte planes first (the sign-and-exponent bytes then pack
        well). */
    struct Render
    {
        juce::String name;
        juce::AudioBuffer<float> audio;
    };

    inline juce::uint32 bitsOf (float v) noexcept   { juce::uint32 b; std::memcpy (&b, &v, sizeof b); return b; }
    inline float floatOf (juce::uint32 b) noexcept  { float v; std::memcpy (&v, &b, sizeof v); return v; }

    constexpr int fileMagic = 0x524b564d; // "MVKR"
    constexpr int fileVersion = 1;

    inline bool write (const std::vector<Render>& renders, const juce::File& file)
    {
        juce::MemoryOutputStream raw;
        raw.writeInt (fileMagic);
        raw.writeInt (fileVersion);
        raw.writeInt ((int) renders.size());

        for (const auto& r : renders)
        {
            raw.writeString (r.name);
            raw.writeInt (r.audio.getNumChannels());
            raw.writeInt (r.audio.getNumSamples());

            for (int ch = 0; ch < r.audio.getNumChannels(); ++ch)
                for (int plane = 0; plane < 4; ++plane)
                    for (int i = 0; i < r.audio.getNumSamples(); ++i)
                    {
                        const auto bits = bitsOf (r.audio.getSample (ch, i));
                        raw.writeByte ((char) ((bits >> (8 * plane)) & 0xff));
                    }
        }

        file.deleteFile();
        juce::FileOutputStream out (file);
        if (! out.openedOk())
            return false;

        juce::GZIPCompressorOutputStream zipped (out, 9);
        return zipped.write (raw.getData(), raw.getDataSize());
    }

    /** The renders in a file; empty when it cannot be read or is not such a file. */
    inline std::vector<Render> read (const juce::File& file)
    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};

        juce::GZIPDecompressorInputStream unzipped (in);
        juce::MemoryBlock data;
        unzipped.readIntoMemoryBlock (data);
        juce::MemoryInputStream raw (data, false);

        if (raw.readInt() != fileMagic || raw.readInt() != fileVersion)
            return {};

        const int count = raw.readInt();
        std::vector<Render> renders;

        for (int n = 0; n < count && ! raw.isExhausted(); ++n)
        {
            Render r;
            r.name = raw.readString();
            const int channels = raw.readInt();
            const int samples = raw.readInt();
            if (channels < 1 || channels > 2 || samples < 1 || samples > frames)
                return {};

            r.audio.setSize (channels, samples);
            std::vector<juce::uint32> bits ((size_t) samples);

            for (int ch = 0; ch < channels; ++ch)
            {
                std::fill (bits.begin(), bits.end(), 0u);
                for (int plane = 0; plane < 4; ++plane)
                    for (int i = 0; i < samples; ++i)
                        bits[(size_t) i] |= (juce::uint32) (juce::uint8) raw.readByte() << (8 * plane);

                for (int i = 0; i < samples; ++i)
                    r.audio.setSample (ch, i, floatOf (bits[(size_t) i]));
            }

            renders.push_back (std::move (r));
        }

        return (int) renders.size() == count ? renders : std::vector<Render> {};
    }
}
