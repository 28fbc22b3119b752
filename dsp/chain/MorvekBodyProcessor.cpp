/*
 * Applies compressor-style body processing per channel. The input is scaled by a fixed gain,
 * shelved for the sidechain and offset by a smoothed bias drawn from the amount. It is then
 * followed by an envelope and reduced above a −30 dB threshold before makeup gain, an output
 * shelf, optional soft clipping, a blend set to 25% in the constructor and a 4 dB lift. The
 * amount's curve is recomputed only when the amount changes, and an amount of 0 returns without
 * writing output. Two channels go through paired filters and any other count goes channel by
 * channel, with bias steps taken in the same order either way.
 */
#include "MorvekBodyProcessor.h"

namespace
{
    // The filters are designed at this rate before prepare supplies the real one.
    constexpr int constructionRate = 44100;
}

// Maps 0 to 100 onto 1 down to 0 along an exponential. Amount 0 gives 2999/2999 = 1, 100 gives 0,
// and 50 gives about (54.77 − 1)/2999 ≈ 0.018.
double MorvekBodyProcessor::curveForAmount (float x) noexcept
{
    return (std::pow (3000.0, 1.0 - (double) x / 100.0) - 1.0) / 2999.0;
}

MorvekBodyProcessor::MorvekBodyProcessor()
{
    inputGain = (float) std::pow (10.0, -0.135);   // -2.7 dB
    threshold = std::pow (10.0, -1.5);              // -30 dB
    makeupGain = std::pow (10.0, 1.215);            // +24.3 dB
    mix = 0.25f;

    for (int c = 0; c < maxChannels; ++c)
    {
        // attack 0.01 ms, release 28.0035 ms, hold 13.138125 ms (579 samples at 44.1 kHz), gate at -96 dB
        envelopes[(size_t) c].init (0.01, 28.0035, 13.138125, -96.0);
        sidechainFilters[(size_t) c].design (120.0, 0.501187, 0.5, CookbookBiquad::lowShelf, constructionRate);
        // a shelf of gain 1: flat
        outputFilters[(size_t) c].design (320.0, 1.0, 0.5, CookbookBiquad::lowShelf, constructionRate);
    }
}

void MorvekBodyProcessor::takeUpAmount() noexcept
{
    const float x = getAmount();
    // Exact comparison: the curve is recomputed only when the amount actually changes.
    if (x == appliedAmount)
        return;

    appliedAmount = x;
    active = x != 0.0f;
    amountCurve = curveForAmount (x);
}

void MorvekBodyProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    const int rate = (int) spec.sampleRate;
    for (int c = 0; c < maxChannels; ++c)
    {
        sidechainFilters[(size_t) c].setSampleRate (rate);
        envelopes[(size_t) c].setSampleRate (rate, 0.0);
        outputFilters[(size_t) c].setSampleRate (rate);
    }

    // the smoother starts settled on the curve the amount asks for now
    takeUpAmount();
    curveSmoother.init (3.0, rate);
    // Settling the smoother on the current curve keeps the first block from gliding up from an old
    // value.
    curveSmoother.setStateValue (amountCurve);
}

void MorvekBodyProcessor::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    takeUpAmount();

    if (! active)
        return;

    const float outputLift = juce::Decibels::decibelsToGain (4.0f);
    const int channels = juce::jmin (numOutputChannels, maxChannels);

    // The bias glides towards a value fixed for the block; once a step of the glide leaves it
    // where it was, every further step would too, so the rest of the block reuses that value.
    double bias = 0.0;
    // Once a step leaves the smoother's state unchanged, the remaining calls in the block return
    // the stored bias without stepping it.
    bool biasSettled = false;

    auto nextBias = [&]
    {
        if (! biasSettled)
        {
            const double before = curveSmoother.getState();
            bias = curveSmoother.processSample (amountCurve);
            // nextBias is called once per channel per sample, so with two channels the glide takes
            // two steps per sample.
            biasSettled = curveSmoother.getState() == before;
        }

        return bias;
    };

    auto gainFor = [this] (double e)
    {
        double g = 1.0;
        // Above the threshold the gain is threshold/e, but never lower than the threshold itself.
        // With a threshold of about 0.0316, e = 0.1 gives 0.316, while e = 100 would give 0.000316
        // and is held at 0.0316.
        if (e > threshold)
            g = std::max (threshold / e, threshold);
        return g;
    };

    auto finish = [&] (float x, float w)
    {
        if (softClip)
            w = w / (w * w * 0.25f + 1.0f);

        const float blended = (1.0f - mix) * x + mix * w;
        return outputLift * blended;
    };

    if (channels == 2 && numSamples > 0)
    {
        // both channels side by side through the two filters, each as its own filter would run it
        CookbookBiquad::Pair sidechain (sidechainFilters[0], sidechainFilters[1]);
        CookbookBiquad::Pair shelf (outputFilters[0], outputFilters[1]);
        const auto gain = (double) inputGain;

        for (int i = 0; i < numSamples; ++i)
        {
            const float x0 = input[0][i], x1 = input[1][i];
            const double v0 = (double) x0 * gain, v1 = (double) x1 * gain;
            const auto f = sidechain.processSample (QBX::TwoDoubles::of (v0, v1));

            const double e0 = envelopes[0].processSample (nextBias() + f.first());
            const double e1 = envelopes[1].processSample (nextBias() + f.second());

            // The product is rounded to float before the makeup gain, as in the channel-by-channel
            // path, so both paths give the same numbers.
            const float reduced0 = (float) (v0 * gainFor (e0));
            const float reduced1 = (float) (v1 * gainFor (e1));
            const float madeUp0 = (float) (reduced0 * makeupGain);
            const float madeUp1 = (float) (reduced1 * makeupGain);
            const auto w = shelf.processSample (QBX::TwoDoubles::of ((double) madeUp0, (double) madeUp1));

            output[0][i] = finish (x0, (float) w.first());
            output[1][i] = finish (x1, (float) w.second());
        }

        sidechain.save();
        shelf.save();
        return;
    }

    // Sample-outer, channel-inner order keeps the bias steps in the same sequence as in the paired
    // loop above.
    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < channels; ++c)
        {
            const float x = input[c][i];
            const double v = (double) x * (double) inputGain;
            const double f = sidechainFilters[(size_t) c].processSample (v);
            const double e = envelopes[(size_t) c].processSample (nextBias() + f);

            const float reduced = (float) (v * gainFor (e));
            const float madeUp = (float) (reduced * makeupGain);
            const float w = (float) outputFilters[(size_t) c].processSample (madeUp);

            output[c][i] = finish (x, w);
        }
    }
}
