#pragma once

#include "Biquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace juce
{

/** Single-precision Pade approximants the EQ designs use in place of the library calls. */
float padeSin (float w) noexcept;
float padeCos (float w) noexcept;
float padeTan (float x) noexcept;

/** An EQ band on a Biquad: smoothed frequency, Q and linear gain, a replaceable coefficient
    design, and a switch that crossfades the filter in or out over one block.

    setFrequency, setQ, setGain and requestToggle may run on any thread; the audio thread
    takes the values up at the start of its next block. The coefficient function is only
    to be replaced while the filter is not processing.

    A design whose inputs would give non-finite coefficients (frequency, Q or gain of 0, a
    rate of 0) leaves the coefficients it had, so the filter never turns into NaN. */
class EQFilter : public Biquad
{
public:
    using CoefficientFunction = std::function<void (float frequency, float q, float gain)>;

    enum class Design { peak, notch, lowShelf, highShelf, lowPass, highPass };

    EQFilter();
    ~EQFilter() override = default;

    /** Clears the state, lands the smoothers on their targets and designs for the rate of
        the previous prepare; the new rate is used from the next design on. A rate that is
        not above 0 is not taken. */
    void prepare (double newSampleRate) override;
    void process (float* samples, int numSamples) override;

    void setFrequency (float hz) noexcept       { frequencyTarget.store (hz, std::memory_order_relaxed); }
    void setQ (float q) noexcept                { qTarget.store (q, std::memory_order_relaxed); }
    void setGain (float gain) noexcept          { gainTarget.store (gain, std::memory_order_relaxed); }
    void requestToggle() noexcept               { toggleRequested.store (true, std::memory_order_relaxed); }
    bool isActive() const noexcept              { return active.load (std::memory_order_relaxed); }

    void setCoefficientFunction (CoefficientFunction newFunction) { coefficientFunction = std::move (newFunction); }

    /** One of the built-in designs as a coefficient function on this filter; the
        designs without gain ignore the third argument. */
    CoefficientFunction makeCoefficientFunction (Design design);

    void setPeak (float frequency, float q, float gain);
    void setNotch (float frequency, float q);
    void setLowShelf (float frequency, float q, float gain);
    void setHighShelf (float frequency, float q, float gain);
    void setLowPass (float frequency, float q);
    void setHighPass (float frequency, float q);

    float getDesignSampleRate() const noexcept  { return designSampleRate; }
    float getCurrentFrequency() const noexcept  { return frequencySmoother.getCurrentValue(); }
    float getCurrentQ() const noexcept          { return qSmoother.getCurrentValue(); }
    float getCurrentGain() const noexcept       { return gainSmoother.getCurrentValue(); }

    static constexpr int smoothingSteps = 500;

private:
    void takeUpTargets() noexcept;
    float filterSample (float x);
    void designWithCurrentValues();
    float angleOf (float frequency) const noexcept;
    void writeCoefficients (float b0, float b1, float b2, float a1, float a2) noexcept;

    juce::SmoothedValue<float> frequencySmoother, qSmoother, gainSmoother;
    CoefficientFunction coefficientFunction;
    std::atomic<bool> active { false };
    std::atomic<bool> toggleRequested { false };
    float designSampleRate = 48000.0f;

    std::atomic<float> frequencyTarget { 0.0f }, qTarget { 0.0f }, gainTarget { 0.0f };
};

void setPeak (EQFilter& filter, float frequency, float q, float gain);
void setNotch (EQFilter& filter, float frequency, float q);
void setLowShelf (EQFilter& filter, float frequency, float q, float gain);
void setHighShelf (EQFilter& filter, float frequency, float q, float gain);
void setLowPass (EQFilter& filter, float frequency, float q);
void setHighPass (EQFilter& filter, float frequency, float q);

} // namespace juce
