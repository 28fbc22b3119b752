#pragma once

#include "../AlignedOversampler.h"
#include "../QBXParametricTanhProcessor.h"
#include "../TwoBandSaturationProcessor.h"

/** The "Heat" stage: one of four static saturation curves, run at twice the sample rate.

    "Heat" (0 to 100, already scaled by "Magnitude") sets the drive of "Demon", "Flame"
    and "Pyro" from 0 to +10 dB and the strength of "Blaze". The oversampling filters
    delay the signal; the stage puts the same delay on the chain's dry copy in
    processDryPath and reports none to the host.

    setAmount and setMode may run on any thread; process() takes the settings up at the
    start of each block. */
class MorvekHeatProcessor : public juce::QBXProcessorBase
{
public:
    enum Mode { blaze = 0, demon = 1, flame = 2, pyro = 3 };

    /** The four curves for one set of settings, ready to evaluate per sample. */
    struct Curve
    {
        float operator() (float s) const noexcept;

        float blazeSample (float s) const noexcept  { return QBX::TwoBandSaturationProcessor::saturate (s, blazeFactor); }
        float demonSample (float s) const noexcept;
        float flameSample (float s) const noexcept;
        float pyroSample (float s) const noexcept   { return pyroCurve (pyroDrive * s); }

        int mode;
        float blazeFactor;  // k of "Blaze": (k + 1) s / (|s| k + 1)
        float drive;        // input gain of "Demon" and "Flame"
        float pyroDrive;    // input gain of "Pyro"
        juce::QBXParametricTanhProcessor::Curve pyroCurve;
    };

    MorvekHeatProcessor();
    ~MorvekHeatProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** "Heat" times "Magnitude", 0 to 100. */
    void setAmount (float scaledAmount) noexcept;
    /** 0 "Blaze", 1 "Demon", 2 "Flame", 3 "Pyro"; any other value leaves the signal unshaped. */
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }

    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }
    float getDrive() const noexcept                  { return drive.load (std::memory_order_relaxed); }
    float getBlazeAmount() const noexcept            { return blazeAmount.load (std::memory_order_relaxed); }

    /** The curve for the current settings, as the next block will apply it. */
    Curve getCurve() const noexcept;

    const juce::QBXParametricTanhProcessor& getShaper() const noexcept { return shaper; }

private:
    std::atomic<float> amount { 0.0f };
    std::atomic<int> mode { blaze };
    std::atomic<float> blazeAmount { 0.0f };
    // one value serves "Demon", "Flame" and "Pyro" alike: they are always set together
    std::atomic<float> drive { 1.0f };

    juce::QBXParametricTanhProcessor shaper;
    QBX::AlignedOversampler oversampling;
};
