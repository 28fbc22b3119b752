#pragma once

#include "../CookbookBiquad.h"
#include "../OnePoleFilter.h"
#include "../PeakHoldEnvelope.h"
#include "../QBXProcessorBase.h"

/** The "Body" stage: a parallel compressor that thickens the signal.

    Per channel the peak level of a low-shelf-cut copy is detected, everything above -30 dB
    is brought down towards -30 dB, made up by 24.3 dB, soft-saturated and blended 25 % into
    the unprocessed signal, and the whole is raised by 4 dB. The amount does not touch the
    compressor: it sets a bias added to the detector's input, large at low amounts (a nearly
    fixed reduction) and 0 at 100 (the reduction follows the signal's own peaks). At an
    amount of exactly 0 the signal passes unchanged.

    setAmount may run on any thread; the audio thread takes the amount up at the start of
    its next block and the bias glides there through a 3 Hz one-pole. */
class MorvekBodyProcessor : public juce::QBXProcessorBase
{
public:
    MorvekBodyProcessor();
    ~MorvekBodyProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** "Body" (0 to 100) already multiplied by the chain's magnitude. */
    void setAmount (float scaledAmount) noexcept     { amount.store (scaledAmount, std::memory_order_relaxed); }
    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }

    /** The detector bias an amount asks for: 1 at 0, falling to 0 at 100. */
    static double curveForAmount (float scaledAmount) noexcept;

    static constexpr int maxChannels = 2;

private:
    void takeUpAmount() noexcept;

    std::atomic<float> amount { 0.0f };
    float appliedAmount = 0.0f;

    bool active = false;
    float mix = 1.0f;
    float inputGain = 1.0f;
    double threshold = 0.0;
    double amountCurve = 1.0;
    double makeupGain = 0.0;
    bool softClip = true;

    std::array<PeakHoldEnvelope, maxChannels> envelopes {};
    std::array<CookbookBiquad, maxChannels> sidechainFilters { CookbookBiquad { 100.0, 0.0, 0.707 }, CookbookBiquad { 100.0, 0.0, 0.707 } };
    std::array<CookbookBiquad, maxChannels> outputFilters { CookbookBiquad { 100.0, 0.0, 0.707 }, CookbookBiquad { 100.0, 0.0, 0.707 } };
    OnePoleFilter curveSmoother { 1000.0 };
};
