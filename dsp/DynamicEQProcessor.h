#pragma once

#include "QBXAttRelEnvelope.h"
#include "QBXProcessorBase.h"

namespace QBX
{

/** One EQ band (low shelf, high shelf or peak) whose gain follows the level in a band
    around its frequency: the further that level rises above the threshold, the more the
    band is boosted (or cut, with a negative range), up to the range.

    The band gain changes every sample. Its coefficients are rewritten in place, so
    processing never allocates. Not thread-safe by itself: its owner
    (the Boost stage) sets it up on the audio thread or before processing starts. */
class DynamicEQProcessor : public juce::QBXProcessorBase
{
public:
    enum BandType { lowShelf = 1, peak = 2, highShelf = 3 };

    DynamicEQProcessor();
    ~DynamicEQProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Rebuilds the detector band from the frequency and Q. */
    void updateFilters();

    /** Installs band coefficients for the last band gain in both channels. */
    void updateBandFilter();

    /** Band coefficients (b0, b1, b2, a0, a1, a2) for a linear gain at the frequency, Q and
        rate last designed (updateFilters, updateBandFilter, prepare or a block). */
    std::array<float, 6> designBand (float gain) const;

    void setBandType (int type) noexcept            { bandType = type; }
    void setFrequency (float hz) noexcept           { frequency = hz; }
    void setQ (float newQ) noexcept                 { q = newQ; }
    void setThresholdDb (float db) noexcept         { thresholdDb = db; }
    void setRangeDb (float db) noexcept             { rangeDb = db; }
    void setOffsetDb (float db) noexcept            { offsetDb = db; }
    void setAttackMs (float ms);
    void setReleaseMs (float ms);

    /** Lets the detector read other channels; nullptr (the default) reads the signal itself. */
    void setSidechain (float** channels, int numChannels) noexcept;

    float getFrequency() const noexcept             { return frequency; }
    float getQ() const noexcept                     { return q; }
    float getThresholdDb() const noexcept           { return thresholdDb; }
    float getRangeDb() const noexcept               { return rangeDb; }
    float getBandGain() const noexcept              { return bandGain; }
    float getDetectorLowEdge() const noexcept       { return detectorLowEdge; }
    float getDetectorHighEdge() const noexcept      { return detectorHighEdge; }

    static constexpr int maxChannels = 2;

private:
    /** A second-order section as JUCE's IIR filter runs it: coefficients normalised by a0 as
        JUCE's coefficient object normalises them, transposed direct form II in JUCE's order
        of operations, so it computes exactly what that filter computes, inline and without
        a coefficient object to rewrite for every new band gain. */
    struct Section
    {
        void setCoefficients (const std::array<float, 6>& v) noexcept
        {
            const float a0Inv = v[3] != 0.0f ? 1.0f / v[3] : 0.0f;
            c = { v[0] * a0Inv, v[1] * a0Inv, v[2] * a0Inv, v[4] * a0Inv, v[5] * a0Inv };
        }

        float processSample (float x) noexcept
        {
            const float out = (c[0] * x) + s[0];
            s[0] = (c[1] * x) - (c[3] * out) + s[1];
            s[1] = (c[2] * x) - (c[4] * out);
            return out;
        }

        std::array<float, 5> c { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        std::array<float, 2> s {};
    };

    void cachePeakTerms();

    int bandType = peak;
    float frequency = 16.0f;
    float q = 0.707f;
    float thresholdDb = 0.0f;
    float rangeDb = 0.0f;
    float offsetDb = 0.0f;
    float bandGain = 1.0f;
    std::array<float, maxChannels> envelopeLevel { 1.0e-25f, 1.0e-25f };
    bool useSidechain = false;
    float** sidechainChannels = nullptr;
    int numSidechainChannels = 0;

    std::array<juce::QBXAttRelEnvelope, maxChannels> envelopes;
    std::array<Section, maxChannels> bandFilters, detectorHighPass, detectorLowPass;

    float detectorLowEdge = 20.0f, detectorHighEdge = 20000.0f;

    // the parts of a peak design that do not depend on the gain, for the per-sample redesign
    float peakDesignFrequency = -1.0f, peakDesignQ = -1.0f;
    double peakDesignRate = -1.0;
    float peakAlpha = 0.0f, peakC2 = 0.0f;
};

} // namespace QBX
