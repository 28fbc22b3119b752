/*
 * Tests the tilt equaliser as a low shelf followed by a high shelf, both at 300 Hz with a Q of
 * 0.707. A tilt from 0 to 100 moves the low shelf from +6 to -10 dB and the high shelf from -10 to
 * +6 dB, and NaN gives flat shelves. The output must match JUCE's filters bit for bit, hit the
 * shelf levels at 20 Hz and 15 kHz, rebuild its shelves when prepared at a new rate, and take a
 * tilt change at the next block without allocating.
 */
#include <gtest/gtest.h>

#include "dsp/QBXTiltEQProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ReferenceFilters.h"
#include "support/Response.h"

using juce::QBXTiltEQProcessor;
using Reference::Coefficients;

namespace
{
    /** The two shelves at 300 Hz, low then high, as JUCE designs them for the given gains. */
    juce::AudioBuffer<float> referenceTilt (const juce::AudioBuffer<float>& input, double rate, float lowDb, float highDb)
    {
        auto out = input;
        Reference::StereoFilter low, high;
        low.install (Coefficients::makeLowShelf (rate, 300.0f, 0.707f, juce::Decibels::decibelsToGain (lowDb)));
        high.install (Coefficients::makeHighShelf (rate, 300.0f, 0.707f, juce::Decibels::decibelsToGain (highDb)));
        // The low shelf runs before the high shelf. Bit identity depends on this order, because
        // float rounding differs the other way round.
        low.run (out);
        high.run (out);
        return out;
    }

    struct TiltCase { float tilt, lowDb, highDb; };

    // Each shelf moves linearly with the tilt. Tilt 25 lies a quarter of the way from the first
    // row to the middle row, which gives +3 and -5 dB. NaN must land on the neutral 0 and 0.
    const TiltCase tiltCases[] {
        { 0.0f,   6.0f, -10.0f },
        { 25.0f,  3.0f,  -5.0f },
        { 50.0f,  0.0f,   0.0f },
        { 75.0f, -5.0f,   3.0f },
        { 100.0f, -10.0f, 6.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f },
    };
}

TEST (TiltEQ, ShelfGainsFollowTheTiltAndShapeTheSignal)
{
    for (const auto& tc : tiltCases)
    {
        const auto db = QBXTiltEQProcessor::shelfDecibelsForTilt (tc.tilt);
        // EXPECT_EQ on floats demands the exact decibel values, including for NaN.
        EXPECT_EQ (tc.lowDb, db.low) << "tilt " << tc.tilt;
        EXPECT_EQ (tc.highDb, db.high) << "tilt " << tc.tilt;

        QBXTiltEQProcessor tilt;
        tilt.prepare (Response::spec (48000.0, 512));
        tilt.setTilt (tc.tilt);

        auto signal = Signals::noise (2, 2048);
        const auto expected = referenceTilt (signal, 48000.0, tc.lowDb, tc.highDb);
        Response::run (tilt, signal, 512);

        // Each case uses a fresh processor, so no state from an earlier tilt carries into the
        // comparison.
        EXPECT_TRUE (Signals::bitIdentical (signal, expected)) << "tilt " << tc.tilt;
    }
}

TEST (TiltEQ, ExtremesCutOneSideByTenDecibelsAndLiftTheOtherBySix)
{
    struct Case { float tilt, lowDb, highDb; };
    for (auto tc : { Case { 100.0f, -10.0f, 6.0f }, Case { 0.0f, 6.0f, -10.0f }, Case { 50.0f, 0.0f, 0.0f } })
    {
        for (auto [frequency, expectedDb] : { std::pair { 20.0, tc.lowDb }, std::pair { 15000.0, tc.highDb } })
        {
            QBXTiltEQProcessor tilt;
            tilt.prepare (Response::spec (96000.0, 512));
            tilt.setTilt (tc.tilt);

            // One second of sine at 96 kHz. Only its first half is measured, before and after the
            // tilt, so the level change is a ratio of equal spans.
            auto signal = Signals::sine (1, 96000, frequency, 96000.0);
            const auto inputDb = Reference::rmsDecibels (signal, 0, 48000);
            Response::run (tilt, signal, 512);

            // A tolerance of 0.3 dB leaves room for the shelves not being fully flat at 20 Hz and
            // 15 kHz and for the start-up transient inside the measured span.
            EXPECT_NEAR (expectedDb, Reference::rmsDecibels (signal, 0, 48000) - inputDb, 0.3)
                << "tilt " << tc.tilt << " at " << frequency << " Hz";
        }
    }
}

TEST (TiltEQ, PrepareAtANewRateRebuildsTheShelvesAtOnce)
{
    QBXTiltEQProcessor tilt;
    tilt.prepare (Response::spec (44100.0, 256));
    tilt.setTilt (100.0f);
    auto warmUp = Signals::noise (2, 256);
    Response::run (tilt, warmUp, 256);

    tilt.prepare (Response::spec (96000.0, 256));

    // the shelves keep their state across prepare, so compare from silence onwards only
    // after the state has died away: feed silence first, then a signal
    juce::AudioBuffer<float> silence (2, 96000);
    silence.clear();
    // One second of silence lets the state left over from 44.1 kHz decay until what remains cannot
    // be told apart at the 1e-6 limit.
    Response::run (tilt, silence, 256);

    auto signal = Signals::noise (2, 1024, 1.0f, 7);
    const auto expected = referenceTilt (signal, 96000.0, -10.0f, 6.0f);
    Response::run (tilt, signal, 256);

    // Near equality rather than bit identity, because the shelves' state after the silence need
    // not be exactly zero.
    EXPECT_LT (Reference::maxDifference (signal, expected), 1.0e-6f);
    EXPECT_GT (Reference::maxDifference (signal, referenceTilt (Signals::noise (2, 1024, 1.0f, 7), 44100.0, -10.0f, 6.0f)), 1.0e-3f)
        << "the two rates must give audibly different shelves for this check to mean anything";
}

TEST (TiltEQ, ATiltChangeLandsAtTheNextBlockWithoutAllocating)
{
    QBXTiltEQProcessor tilt;
    tilt.prepare (Response::spec (48000.0, 256));
    auto signal = Signals::noise (2, 1024);
    auto expected = signal;

    ScopedAllocationCounter counter;
    // A fresh processor is expected to start flat, which is why the reference below uses gains of
    // 1 for the first block.
    Response::run (tilt, signal, 256);
    tilt.setTilt (0.0f);
    // This buffer refers to samples 256 onward of signal without copying, so processing it fills
    // in the rest of signal.
    juce::AudioBuffer<float> rest (signal.getArrayOfWritePointers(), 2, 256, 768);
    Response::run (tilt, rest, 256);
    EXPECT_EQ (0u, counter.getCount());

    Reference::StereoFilter low, high;
    low.install (Coefficients::makeLowShelf (48000.0, 300.0f, 0.707f, 1.0f));
    high.install (Coefficients::makeHighShelf (48000.0, 300.0f, 0.707f, 1.0f));
    for (int start = 0; start < 1024; start += 256)
    {
        // The reference switches designs at sample 256, the first sample after setTilt, and keeps
        // its state across the switch just as the processor must.
        if (start == 256)
        {
            low.install (Coefficients::makeLowShelf (48000.0, 300.0f, 0.707f, juce::Decibels::decibelsToGain (6.0f)));
            high.install (Coefficients::makeHighShelf (48000.0, 300.0f, 0.707f, juce::Decibels::decibelsToGain (-10.0f)));
        }
        low.run (expected, start, 256);
        high.run (expected, start, 256);
    }

    EXPECT_TRUE (Signals::bitIdentical (signal, expected));
}
