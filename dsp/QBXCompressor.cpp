/*
 * Runs a stereo feed-forward compressor one sample at a time. Each sample goes through an optional
 * side-chain high-pass and shelving stages, then its level in dB above threshold is shaped by a
 * hard or soft knee. The result is smoothed by the inherited attack/hold/release step, turned into
 * gain reduction limited by the range and scaled by a ramped mix percentage. The same gain is
 * applied to both channels, followed by optional makeup. Release times may follow the crest factor
 * or drift with time spent above threshold, and setSampleRate must run before the side-chain
 * filters have a design.
 */
#include "QBXCompressor.h"
#include "GainProcessor.h"
#include "SoftApproach.h"

#include <cmath>

namespace juce
{

namespace
{
    // Positions on a logarithmic time scale from 0.005 s to 2 s, in single precision.
    float logTimePosition (float seconds)
    {
        // Maps 0.005 s to 0 and 2 s to 1 on a log scale, e.g. 0.2 s to about 0.616 and 1 s to
        // about 0.884.
        return (std::log (seconds) - std::log (0.005f)) / (std::log (2.0f) - std::log (0.005f));
    }
}

QBXCompressor::QBXCompressor()
    : QBXAttRelEnvelope (10.0f, 100.0f, 44100.0, 1000.0f)
{
    const auto crestPosition = logTimePosition (0.2f);
    // Fixed for 44.1 kHz: about 1 / (0.616 × 44100), roughly 3.7e-5; setSampleRate does not
    // recompute it.
    crestCoefficient = crestPosition > 0.0f ? 1.0f - std::exp (-1.0f / (crestPosition * 44100.0f)) : 1.0f;
    releaseScale = logTimePosition (1.0f);
    // A zero-length ramp makes mix changes take effect at once until setSampleRate sets a 0.05 s
    // ramp.
    mixRamp.reset (0);
}

void QBXCompressor::setSlowReleaseMs (float ms)
{
    QBXAttRelEnvelope::setSlowReleaseMs (ms);
    // The slow-release time also caps the adaptive release drift.
    maximumReleaseMs = ms;
}

void QBXCompressor::setSampleRate (double newSampleRate)
{
    QBXAttRelEnvelope::setSampleRate (newSampleRate);

    // A zero, negative or NaN rate still updates the base timing but keeps the old shelving
    // designs and ramp.
    if (! (newSampleRate > 0.0))
        return;

    // Linear gains of about 0.25 and 3.98, that is -12 dB and +12 dB.
    const auto cut = std::pow (10.0, -0.6), boost = std::pow (10.0, 0.6);
    const std::array<IIRCoefficients, 4> designs { IIRCoefficients::makeLowShelf (newSampleRate, 200.0, 1.0, cut),
                                                   IIRCoefficients::makeHighShelf (newSampleRate, 2000.0, 1.0, boost),
                                                   IIRCoefficients::makeLowShelf (newSampleRate, 650.0, 1.0, cut),
                                                   IIRCoefficients::makeHighShelf (newSampleRate, 650.0, 1.0, boost) };
    // Consecutive pairs share a design for left and right: entries 0 and 1 take the 200 Hz cut, 2
    // and 3 the 2 kHz boost, 4 and 5 the 650 Hz cut, and 6 and 7 the 650 Hz boost.
    for (std::size_t i = 0; i < shelvingFilters.size(); ++i)
        shelvingFilters[i].setCoefficients (designs[i / 2]);

    mixRamp.reset (rampLengthInSamples (0.05f, newSampleRate));
}

void QBXCompressor::setThresholdDb (float newThresholdDb)  { thresholdDb = newThresholdDb; }
void QBXCompressor::setSlope (float newSlope)              { slope = newSlope; }
float QBXCompressor::getThresholdDb() const                { return thresholdDb; }
float QBXCompressor::getSlope() const                      { return slope; }
float QBXCompressor::getGainReductionDb() const            { return gainReductionDb; }
float QBXCompressor::getDetectorFrequency() const          { return detectorFrequency; }
void QBXCompressor::reset()                                { envelope = floor; }

void QBXCompressor::setDetectorFrequency (float frequency)
{
    detectorFrequency = frequency;

    // Without a rate there is no filter to design; the old design stays.
    if (frequency > 0.0f && getSampleRate() > 0.0)
        for (auto& filter : sideChainHighPass)
            filter.design (frequency, 1.0, 1.0, CookbookBiquad::highPass, getSampleRate());
}

void QBXCompressor::setAmount (float amount)
{
    // Amount 1 gives a -24 dB range and slope 0.01; amount 0.5 gives -12 dB and 0.505.
    rangeDb = -24.0f * amount;
    setSlope (1.0f - 0.99f * amount);
}

void QBXCompressor::followCrestFactor (float left, float right)
{
    const auto peak = std::max (std::abs (left), std::abs (right));
    // The floor keeps silence from driving the mean square to 0 and the crest ratio to infinity.
    const auto square = std::max (peak * peak, 1.0e-6f);
    meanSquare += (square - meanSquare) * crestCoefficient;
    peakSquare += (square - peakSquare) * crestCoefficient;
    // The peak square never falls below the current square, so the ratio stays at or above 1 once
    // the mean has settled.
    peakSquare = std::max (peakSquare, square);
    // Release falls as the crest factor rises, e.g. a peak/mean ratio of 1 gives about 1769 ms and
    // 4 gives about 442 ms.
    setReleaseMs (releaseScale * 2.0f / (peakSquare / meanSquare) * 1000.0f);
}

void QBXCompressor::driftRelease (bool aboveThreshold)
{
    // 0.01 ms per sample at 44.1 kHz, scaled with the rate, e.g. 0.02 ms at 88.2 kHz.
    const auto drift = (float) (getSampleRate() * 0.01 / 44100.0);
    const auto next = getCurrentReleaseMs() + (aboveThreshold ? drift : -drift);
    // The upper bound is never below the minimum, so the clamp stays valid when the maximum is set
    // lower.
    setReleaseMs (juce::jlimit (minimumReleaseMs, std::max (minimumReleaseMs, maximumReleaseMs), next));
}

void QBXCompressor::computeGain (float& left, float& right, float level)
{
    if (programDependentRelease)
        followCrestFactor (left, right);

    // Level in dB above threshold, e.g. level 0.5 (-6.02 dB) with threshold -20 dB gives 13.98.
    auto c = std::max (20.0f * std::log10 (std::abs (level) + floor), -100.0f) - thresholdDb;
    bool belowThreshold = false;

    if (kneeDb != 0.0f)
    {
        const auto halfKnee = kneeDb * 0.5f;
        // Soft knee: below -knee/2 there is no excess, and inside the knee the excess grows
        // quadratically, e.g. a 6 dB knee at c = 0 gives 9 / 12 = 0.75.
        if (c < -halfKnee)
            c = 0.0f;
        else if (c <= halfKnee)
            c = (halfKnee + c) * (halfKnee + c) / (2.0f * kneeDb);
        // Soft-knee excess is scaled here by 1 - slope, so the reduction formula below just
        // negates it.
        c *= 1.0f - slope;
    }
    else if (c < 0.0f)
    {
        c = 0.0f;
        // Only the hard knee marks below-threshold samples, which makes the meter read 0.
        belowThreshold = true;
    }

    // The envelope runs offset by floor, and the offset is removed again before the reduction is
    // computed.
    c += floor;
    envelope = step (c, envelope);

    if (adaptiveRelease)
        driftRelease (c != floor);

    // With peakBlend, a sample above the smoothed envelope is eased towards it instead of being
    // ignored.
    c = (peakBlend && c > envelope) ? QBX::softApproach (c, envelope) : envelope;

    // Hard knee: e.g. 14 dB of excess at slope 0.5 gives -7 dB.
    auto reduction = (c - floor) * (kneeDb != 0.0f ? -1.0f : slope - 1.0f);
    // Range caps the depth unless it is -100: with range -12 dB, a -15 dB reduction becomes -12
    // dB.
    if (rangeDb != -100.0f && rangeDb >= reduction)
        reduction = rangeDb;

    mixPercent = mixRamp.getNextValue();
    // The ramp value is a percentage, so 100 applies the full reduction.
    const auto applied = mixPercent * reduction / 100.0f;
    gainReductionDb = belowThreshold ? 0.0f : applied;

    const auto gain = QBX::decibelsToGain (applied);
    left *= gain;
    right *= gain;
    applyMakeup (left, right);
}

void QBXCompressor::applyMakeup (float& left, float& right)
{
    if (! makeupEnabled)
        return;

    // Threshold makeup adds |threshold| in dB, e.g. -20 dB gives ×10; otherwise it adds half the
    // static reduction, scaled by mix and makeupScale.
    const auto gain = thresholdMakeup
                        ? std::pow (10.0f, std::abs (thresholdDb) * 0.05f)
                        : QBX::decibelsToGain (mixPercent * ((1.0f - getSlope()) * std::abs (getThresholdDb()) * 0.5f) / 100.0f * makeupScale);
    left *= gain;
    right *= gain;
}

void QBXCompressor::processBlock (float** channels, int numSamples, int numChannels)
{
    // Tracks the deepest gain reduction within this block only.
    minimumGainReductionDb = 0.0f;

    if (numChannels <= 0)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        auto& left = channels[0][i];
        // Any channel count other than two processes channel 0 alone, with a copy standing in for
        // the right channel.
        if (numChannels == 2)
        {
            processStereo (left, channels[1][i]);
        }
        else
        {
            auto copy = left;
            processStereo (left, copy);
        }
        minimumGainReductionDb = std::min (minimumGainReductionDb, getGainReductionDb());
    }
}

void QBXCompressor::processMonoWithSideChain (float& sample, float sideChain)
{
    if (bypassed)
        return;
    // The side-chain sample feeds both detector inputs, and the copy of the sample is discarded.
    auto copy = sample;
    processStereoWithSideChain (sample, copy, sideChain, sideChain);
}

void QBXCompressor::processMono (float& sample)
{
    if (bypassed)
        return;
    auto copy = sample;
    processStereo (sample, copy);
}

void QBXCompressor::processStereoWithSideChain (float& left, float& right, float sideChainLeft, float sideChainRight)
{
    if (bypassed)
        return;
    computeGain (left, right, detectLevel (sideChainLeft, sideChainRight));
}

void QBXCompressor::processStereo (float& left, float& right)
{
    if (bypassed)
        return;
    computeGain (left, right, detectLevel (left, right));
}

float QBXCompressor::detectLevel (float left, float right)
{
    filterSideChain (left, right);
    // Filtering changes only these local copies; the audio itself is never filtered.
    return std::max (std::abs (left), std::abs (right));
}

void QBXCompressor::filterSideChain (float& left, float& right)
{
    // The high-pass only runs once a positive detector frequency is set.
    if (detectorFrequency > 0.0f)
    {
        left = (float) sideChainHighPass[0].processSample (left);
        right = (float) sideChainHighPass[1].processSample (right);
    }

    if (detectorMode == 1 || detectorMode == 2)
    {
        // Mode 1 uses the 200 Hz cut and the 2 kHz boost, and mode 2 uses the 650 Hz cut and
        // boost; other modes skip shelving.
        const auto first = detectorMode == 1 ? 0u : 4u;
        left = shelvingFilters[first].processSingleSampleRaw (left);
        right = shelvingFilters[first + 1].processSingleSampleRaw (right);
        left = shelvingFilters[first + 2].processSingleSampleRaw (left);
        right = shelvingFilters[first + 3].processSingleSampleRaw (right);
    }
}

} // namespace juce
