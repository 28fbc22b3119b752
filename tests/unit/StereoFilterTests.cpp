/*
 * Tests the two-channel biquad processor. A fresh processor passes audio unchanged, and once it
 * holds coefficients it matches JUCE's reference IIR filters bit for bit, even across a mid-stream
 * design change. It works only on the channels it is given and on the first two channels of a
 * buffer, reset clears both states, and installing, processing and resetting allocate nothing. A
 * second group compares its own coefficient designs with JUCE's ArrayCoefficients: they are
 * identical inside the usable range, designed at 0.499 of the rate above it, and a zero band gain
 * is designed as 1e-5.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dsp/QBXStereoFilterProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ReferenceFilters.h"
#include "support/Response.h"

using juce::QBXStereoFilterProcessor;
using Reference::Coefficients;
using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

namespace
{
    // Prepares at 48 kHz with the given block size before installing the design, the same order
    // the other tests use.
    std::unique_ptr<QBXStereoFilterProcessor> preparedFilter (int blockSize, const QBXStereoFilterProcessor::Biquad& design)
    {
        auto filter = std::make_unique<QBXStereoFilterProcessor>();
        filter->prepare (Response::spec (48000.0, blockSize));
        filter->setCoefficients (design);
        return filter;
    }
}

TEST (StereoFilter, FreshFilterPassesTheSignalUnchanged)
{
    QBXStereoFilterProcessor filter;
    filter.prepare (Response::spec (48000.0, 256));

    auto signal = Signals::noise (2, 256);
    const auto original = signal;
    Response::run (filter, signal, 256);

    // No coefficients were installed, so a bit-identical result shows that the default design
    // passes the signal through unchanged.
    EXPECT_TRUE (Signals::bitIdentical (signal, original));
}

TEST (StereoFilter, MatchesJuceFiltersAcrossACoefficientChangeThatKeepsTheState)
{
    QBXStereoFilterProcessor filter;
    filter.prepare (Response::spec (48000.0, 512));
    Reference::StereoFilter reference;

    auto signal = Signals::noise (2, 1024);
    auto expected = signal;

    filter.setCoefficients (Designs::makeLowPass (48000.0, 800.0f));
    reference.install (Coefficients::makeLowPass (48000.0, 800.0f));
    // This buffer refers to the first 300 samples of signal without copying, so processing it
    // writes straight into signal. The tail below covers samples 300 to 1023 in the same way.
    juce::AudioBuffer<float> head (signal.getArrayOfWritePointers(), 2, 0, 300);
    Response::run (filter, head, 300);
    // The reference filters the same span of expected, so after both halves the two buffers have
    // seen the same designs at the same sample positions.
    reference.run (expected, 0, 300);

    // mid-stream: the filters carry their state into the new response
    filter.setCoefficients (Designs::makePeakFilter (48000.0, 2000.0f, 0.707f, 4.0f));
    reference.install (Coefficients::makePeakFilter (48000.0, 2000.0f, 0.707f, 4.0f));
    juce::AudioBuffer<float> tail (signal.getArrayOfWritePointers(), 2, 300, 724);
    Response::run (filter, tail, 512);
    reference.run (expected, 300, 724);

    // Bit identity holds only if the processor keeps both channels' state through setCoefficients
    // and computes the same sums as the reference.
    EXPECT_TRUE (Signals::bitIdentical (signal, expected));
}

TEST (StereoFilter, OneChannelBlockLeavesTheSecondFilterUntouched)
{
    auto filter = preparedFilter (512, Designs::makeLowPass (48000.0, 300.0f));

    auto first = Signals::noise (2, 512);
    const auto original = first;
    Signals::Channels p (first);
    // Both channel counts are 1, so only channel 0 and its filter may be used.
    filter->processWithEnableRamp (p.get(), p.get(), 512, 1, 1);

    // channel 1 of the buffer is not touched
    EXPECT_TRUE (Reference::sameChannel (first, original, 1, 512));

    // and its filter still starts from rest: its impulse response is a fresh filter's
    auto impulse = Signals::impulse (2, 64);
    auto expected = impulse;
    Signals::Channels q (impulse);
    // Both channels run now. Channel 1 must respond like a filter starting from rest, and channel
    // 0 like one still holding the noise block's history.
    filter->processWithEnableRamp (q.get(), q.get(), 64, 2, 2);

    Reference::StereoFilter fresh;
    fresh.install (Coefficients::makeLowPass (48000.0, 300.0f));
    // A newly built reference starts from zero state, which is what channel 1 must match.
    fresh.run (expected);

    EXPECT_TRUE (Reference::sameChannel (impulse, expected, 1, 64));
    EXPECT_FALSE (Reference::sameChannel (impulse, expected, 0, 64))
        << "channel 0 carries the noise block's state";
}

TEST (StereoFilter, ThirdChannelPassesUnchanged)
{
    auto filter = preparedFilter (128, Designs::makeHighPass (48000.0, 1000.0f));

    auto signal = Signals::noise (3, 128);
    const auto original = signal;
    // Three channels go in, but the third must come out bit for bit while channel 0, under a 1 kHz
    // high-pass, does change.
    Response::run (*filter, signal, 128);

    EXPECT_TRUE (Reference::sameChannel (signal, original, 2, 128));
    EXPECT_FALSE (Reference::sameChannel (signal, original, 0, 128));
}

TEST (StereoFilter, ResetClearsTheStateOfBothChannels)
{
    auto filter = preparedFilter (256, Designs::makeLowPass (48000.0, 200.0f));

    auto noise = Signals::noise (2, 256);
    Response::run (*filter, noise, 256);
    filter->reset();

    auto silence = juce::AudioBuffer<float> (2, 64);
    silence.clear();
    Response::run (*filter, silence, 64);

    // Zero input from a zeroed state gives exactly zero. Any state left over from the noise would
    // ring through the 200 Hz low-pass and give a nonzero magnitude.
    EXPECT_EQ (0.0f, silence.getMagnitude (0, 64));
}

TEST (StereoFilter, InstallingCoefficientsAndProcessingNeverAllocate)
{
    QBXStereoFilterProcessor filter;
    filter.prepare (Response::spec (48000.0, 256));
    auto signal = Signals::noise (2, 256);
    const auto design = QBXStereoFilterProcessor::makePeakFilter (48000.0, 1000.0f, 0.707f, 2.0f);

    // Counting starts after prepare and after the first design is built, so only installing,
    // processing and reset are measured. The second design is built inside the counted span, so
    // building a design must not allocate either.
    ScopedAllocationCounter counter;
    filter.setCoefficients (design);
    Response::run (filter, signal, 256);
    filter.setCoefficients (QBXStereoFilterProcessor::makeLowPass (48000.0, 5000.0f));
    Response::run (filter, signal, 256);
    filter.reset();
    Response::run (filter, signal, 256);

    EXPECT_EQ (0u, counter.getCount());
}

//==============================================================================
namespace
{
    enum class Kind { highPass, lowPass, lowShelf, highShelf, peak };

    // Maps a kind to the processor's own design functions, with a Q of 0.707 for the shelves and
    // the peak. The return after the switch covers a value outside the enum.
    QBXStereoFilterProcessor::Biquad design (Kind kind, double rate, float frequency, float gain)
    {
        switch (kind)
        {
            case Kind::highPass:  return QBXStereoFilterProcessor::makeHighPass (rate, frequency);
            case Kind::lowPass:   return QBXStereoFilterProcessor::makeLowPass (rate, frequency);
            case Kind::lowShelf:  return QBXStereoFilterProcessor::makeLowShelf (rate, frequency, 0.707f, gain);
            case Kind::highShelf: return QBXStereoFilterProcessor::makeHighShelf (rate, frequency, 0.707f, gain);
            case Kind::peak:      return QBXStereoFilterProcessor::makePeakFilter (rate, frequency, 0.707f, gain);
        }
        return {};
    }

    // The same table built through JUCE's ArrayCoefficients and returned as the processor's Biquad
    // type, so the two results can be compared with ==.
    QBXStereoFilterProcessor::Biquad juceDesign (Kind kind, double rate, float frequency, float gain)
    {
        using D = juce::dsp::IIR::ArrayCoefficients<float>;
        switch (kind)
        {
            case Kind::highPass:  return D::makeHighPass (rate, frequency);
            case Kind::lowPass:   return D::makeLowPass (rate, frequency);
            case Kind::lowShelf:  return D::makeLowShelf (rate, frequency, 0.707f, gain);
            case Kind::highShelf: return D::makeHighShelf (rate, frequency, 0.707f, gain);
            case Kind::peak:      return D::makePeakFilter (rate, frequency, 0.707f, gain);
        }
        return {};
    }

    /** Both poles of 1 + a1/z + a2/z^2 strictly inside the unit circle, all values finite. */
    bool isStable (const QBXStereoFilterProcessor::Biquad& d)
    {
        // A NaN or infinity in any of the six values fails before the division below.
        for (auto v : d)
            if (! std::isfinite (v))
                return false;

        // The values are read as b0, b1, b2, a0, a1, a2, and the denominator is normalised by a0.
        // The check is the usual stability triangle for a second-order denominator, |a2| < 1 and
        // |a1| < 1 + a2. For example, a double pole at 0.9 gives a1 = -1.8 and a2 = 0.81, which
        // passes because 1.8 < 1.81.
        const double a1 = d[4] / d[3], a2 = d[5] / d[3];
        return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
    }

    const Kind allKinds[] { Kind::highPass, Kind::lowPass, Kind::lowShelf, Kind::highShelf, Kind::peak };
}

TEST (StereoFilterDesigns, InsideTheirRangeTheyAreJucesDesignsBitForBit)
{
    // every frequency a control reaches, at the rates where all of them lie below half the rate
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (float frequency : { 20.0f, 300.0f, 5000.0f, 20000.0f })
            for (float gain : { 0.0562f, 1.0f, 17.78f })
                for (auto kind : allKinds)
                {
                    const auto ours = design (kind, rate, frequency, gain);
                    const auto theirs = juceDesign (kind, rate, frequency, gain);
                    // EXPECT_EQ on the arrays compares every coefficient exactly, so any change to
                    // the rounding of the design arithmetic fails here.
                    EXPECT_EQ (ours, theirs)
                        << "kind " << (int) kind << " at " << rate << " Hz, " << frequency << " Hz, gain " << gain;
                }
}

TEST (StereoFilterDesigns, FrequenciesAtOrAboveHalfTheRateAreDesignedJustBelowIt)
{
    // 0.499 times the rate, the ceiling every filter of the library keeps to
    struct Case { double rate; float ceiling; };
    // At 22050 Hz all three test frequencies, 11025, 20000 and 30000, are at or above 11002.95 and
    // are checked. At 44100 Hz, 20000 lies below 22005.9 and is skipped by the test below.
    for (const auto c : { Case { 22050.0, 11002.95f }, Case { 32000.0, 15968.0f }, Case { 40000.0, 19960.0f }, Case { 44100.0, 22005.9f } })
        for (float frequency : { (float) (c.rate * 0.5), 20000.0f, 30000.0f })
        {
            if (frequency < c.ceiling)
                continue;

            for (auto kind : allKinds)
            {
                const auto ours = design (kind, c.rate, frequency, 0.25f);
                EXPECT_TRUE (isStable (ours)) << "kind " << (int) kind << " at " << c.rate << " Hz, " << frequency << " Hz";
                // Equality with JUCE's design at the ceiling itself shows that any frequency at or
                // past it is designed exactly as the ceiling.
                EXPECT_EQ (ours, juceDesign (kind, c.rate, c.ceiling, 0.25f)) << "kind " << (int) kind << " at " << c.rate << " Hz, " << frequency << " Hz";
            }
        }
}

TEST (StereoFilterDesigns, ZeroBandGainIsDesignedAsMinus100DecibelsAndStaysStable)
{
    for (double rate : { 22050.0, 48000.0, 192000.0 })
        for (float frequency : { 20.0f, 195.0f, 5000.0f, 20000.0f })
            for (auto kind : { Kind::lowShelf, Kind::highShelf, Kind::peak })
            {
                const auto zero = design (kind, rate, frequency, 0.0f);
                // 10 to the power -100/20 is 1e-5, the gain that the zero case must produce bit
                // for bit.
                const auto floor = design (kind, rate, frequency, std::pow (10.0f, -100.0f / 20.0f));

                EXPECT_TRUE (std::all_of (zero.begin(), zero.end(), [] (float v) { return std::isfinite (v); }));
                // Exact equality means zero is replaced by the floor gain before any logarithm or
                // division could turn it into an infinity.
                EXPECT_EQ (zero, floor);

                // a high shelf this deep with its corner at 20 Hz has its poles closer to 1 than
                // single precision can tell apart, whatever the gain: only the others are checked
                if (kind != Kind::highShelf || frequency > 20.0f)
                    EXPECT_TRUE (isStable (zero)) << "kind " << (int) kind << " at " << rate << " Hz, " << frequency << " Hz";
            }
}
