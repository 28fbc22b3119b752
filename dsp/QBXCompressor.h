#pragma once

#include "CookbookBiquad.h"
#include "QBXAttRelEnvelope.h"
#include "QBXProcessorBase.h"

#include <array>

namespace juce
{

/** A stereo-linked feed-forward compressor: a filtered side chain, a gain computer with
    optional soft knee, the attack/hold/release envelope of its base running on the
    overshoot in dB, optional program-dependent or adaptive release, a range limit, a mix
    that scales the reduction in dB, and make-up gain.

    Like its base it is driven sample by sample from one thread: configure it from the
    thread that runs it, or while it does not run. */
class QBXCompressor : public QBXAttRelEnvelope
{
public:
    QBXCompressor();
    ~QBXCompressor() override = default;

    /** Also the upper limit of the adaptive release. */
    void setSlowReleaseMs (float ms) override;
    /** Retimes the envelope, designs the shelving side-chain filters and restarts the mix
        ramp over 0.05 s. A rate that is not above 0 only reaches the base. */
    void setSampleRate (double newSampleRate) override;

    virtual void setThresholdDb (float newThresholdDb);
    virtual void setSlope (float newSlope);
    /** Side-chain high-pass at this frequency with Q 1; 0 or less switches it off. */
    virtual void setDetectorFrequency (float frequency);
    /** 0 to 1: slope 1 - 0.99 x, reduction limited to -24 x dB. */
    virtual void setAmount (float amount);
    virtual float getThresholdDb() const;
    virtual float getSlope() const;
    virtual float getGainReductionDb() const;
    virtual float getDetectorFrequency() const;
    virtual void reset();
    virtual void computeGain (float& left, float& right, float level);
    virtual void processBlock (float** channels, int numSamples, int numChannels);
    virtual void processMonoWithSideChain (float& sample, float sideChain);
    virtual void processMono (float& sample);
    virtual void processStereoWithSideChain (float& left, float& right, float sideChainLeft, float sideChainRight);
    virtual void processStereo (float& left, float& right);
    virtual float detectLevel (float left, float right);
    virtual void filterSideChain (float& left, float& right);
    virtual void applyMakeup (float& left, float& right);

    void setKneeDb (float newKneeDb) noexcept                   { kneeDb = newKneeDb; }
    void setMixPercent (float percent) noexcept                 { mixRamp.setTargetValue (percent); }
    void setMakeupEnabled (bool shouldApply) noexcept           { makeupEnabled = shouldApply; }
    void setMakeupScale (float scale) noexcept                  { makeupScale = scale; }
    void setThresholdMakeup (bool useThreshold) noexcept        { thresholdMakeup = useThreshold; }
    void setPeakBlend (bool shouldBlend) noexcept               { peakBlend = shouldBlend; }
    void setProgramDependentRelease (bool shouldUse) noexcept   { programDependentRelease = shouldUse; }
    void setAdaptiveRelease (bool shouldUse) noexcept           { adaptiveRelease = shouldUse; }
    void setMinimumReleaseMs (float ms) noexcept                { minimumReleaseMs = ms; }
    void setDetectorMode (int mode) noexcept                    { detectorMode = mode; }
    void setRangeDb (float newRangeDb) noexcept                 { rangeDb = newRangeDb; }
    void setBypassed (bool shouldBypass) noexcept               { bypassed = shouldBypass; }

    float getMinimumGainReductionDb() const noexcept    { return minimumGainReductionDb; }
    float getMixPercent() const noexcept                { return mixPercent; }
    float getEnvelope() const noexcept                  { return envelope; }
    float getRangeDb() const noexcept                   { return rangeDb; }
    float getMaximumReleaseMs() const noexcept          { return maximumReleaseMs; }
    float getReleaseScale() const noexcept              { return releaseScale; }
    float getCrestCoefficient() const noexcept          { return crestCoefficient; }

    static constexpr float floor = 1.0e-25f;

private:
    void followCrestFactor (float left, float right);
    void driftRelease (bool aboveThreshold);

    float thresholdDb = 0.0f;
    float slope = 1.0f;
    float gainReductionDb = 0.0f;
    float minimumGainReductionDb = 0.0f;
    float mixPercent = 100.0f;
    bool makeupEnabled = false;
    bool peakBlend = false;
    float makeupScale = 1.0f;
    bool thresholdMakeup = false;
    std::array<CookbookBiquad, 2> sideChainHighPass { CookbookBiquad (0.0, 1.0, 1.0), CookbookBiquad (0.0, 1.0, 1.0) };
    float detectorFrequency = 0.0f;
    float kneeDb = 0.0f;
    float envelope = floor;
    float maximumReleaseMs = 100.0f;
    float minimumReleaseMs = 0.1f;
    bool programDependentRelease = false;
    float meanSquare = 1.0e-6f;
    float peakSquare = 1.0e-6f;
    float crestCoefficient;
    float releaseScale;
    bool adaptiveRelease = false;
    int detectorMode = 0;
    std::array<juce::IIRFilter, 8> shelvingFilters;
    float rangeDb = -100.0f;
    bool bypassed = false;
    LinearRamp mixRamp { 100.0f };
};

} // namespace juce
