#pragma once

#include "SimdLanes.h"
#include "QBXProcessorBase.h"

#include <array>

namespace juce
{

/** Raised on any thread when the settings a filter is designed from have changed; the
    audio thread takes it at its next block boundary and designs the coefficients itself.
    Settings are published before the flag, so whoever takes it sees them. */
class QBXFilterDesignRequest
{
public:
    void raise() noexcept   { pending.store (true, std::memory_order_release); }
    bool take() noexcept    { return pending.exchange (false, std::memory_order_acquire); }

private:
    std::atomic<bool> pending { false };
};

/** Two channels of a biquad sharing one coefficient set, normalised as JUCE's IIR
    coefficients normalise them and run in JUCE's IIR filter's transposed direct form II,
    operation for operation; the two channels are computed side by side in one register,
    so each comes out exactly as JUCE's filter computes it alone.

    The coefficient object is allocated once, at construction: new coefficients are copied
    into it, never swapped in, so installing them neither allocates nor frees. That copy is
    not atomic, so setCoefficients belongs to the thread that processes (or to a time when
    nothing processes); other threads publish their settings to the owner, which designs at
    its next block (see QBXFilterDesignRequest).

    A third or further channel passes unchanged. */
class QBXStereoFilterProcessor : public QBXProcessorBase
{
public:
    /** b0, b1, b2, a0, a1, a2, as JUCE's array designs return them. */
    using Biquad = std::array<float, 6>;

    QBXStereoFilterProcessor();
    ~QBXStereoFilterProcessor() override = default;

    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processSample (float& sample, int channel) override;

    /** Copies the coefficients into both filters; their state is kept. */
    void setCoefficients (const Biquad& newCoefficients) noexcept;

    /** Runs the channels through several filters in turn, every sample through all of them
        before the next (the same result as one filter after another over the whole block,
        with far less waiting on each filter's feedback). For filters that are enabled and
        not ramping; the audio thread only. */
    static void processInSeries (QBXStereoFilterProcessor* const* filters, int numFilters,
                                 float* const* channels, int numChannels, int numSamples) noexcept;

    const juce::dsp::IIR::Coefficients<float>& getCoefficients() const noexcept { return *coefficients; }

    static constexpr int numFilters = 2;

    //==============================================================================
    /** JUCE's designs, with their arguments kept where the designs stay stable.

        At or above half the sample rate the bilinear designs put their poles on or
        outside the unit circle, and a single NaN never leaves the filter state again,
        so frequencies are designed at most at highestDesignFrequency(). A band gain of
        0 (-100 dB or below) would give the peak NaN coefficients and the shelves poles
        on the unit circle, so it is designed as -100 dB. Any other argument reaches
        JUCE unchanged. */
    static float highestDesignFrequency (double sampleRate) noexcept;
    static constexpr float lowestDesignGain = 1.0e-5f;

    static Biquad makeHighPass (double sampleRate, float frequency) noexcept;
    static Biquad makeLowPass (double sampleRate, float frequency) noexcept;
    static Biquad makeLowShelf (double sampleRate, float frequency, float q, float gain) noexcept;
    static Biquad makeHighShelf (double sampleRate, float frequency, float q, float gain) noexcept;
    static Biquad makePeakFilter (double sampleRate, float frequency, float q, float gain) noexcept;

private:
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;

    // the normalised coefficients b0, b1, b2, a1, a2, and each channel's two state values
    std::array<float, 5> taps { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    std::array<std::array<float, 2>, numFilters> state {};

    JUCE_DECLARE_NON_COPYABLE (QBXStereoFilterProcessor)
};

} // namespace juce
