#pragma once

#include "../QBXVantrelProcessor.h"
#include "../SuperErosionProcessor.h"
#include "../TwoBandSaturationProcessor.h"

/** The "Sizzle" stage: high-end character as "Grit" (noise-jittered 5 ms delay), "Crush"
    (sample-and-hold decimation) or "Exciter" (saturation above 1 kHz).

    While the amount is 0 the stage leaves the signal alone, without delay. In "Grit" the
    signal comes out about 5 ms late and processDryPath delays the chain's dry copy to match.

    The amount, mode and enable switch may change on any thread. The grit delay lines
    belong to the audio thread: a reset asked for elsewhere (a mode change, the bypass
    switch, the host's reset) is only flagged, and the next block clears the lines before it
    reads them. The lines are also cleared whenever "Grit" starts running again after blocks
    in which it did not run, so it never replays audio from before the pause. */
class MorvekSizzleProcessor : public juce::QBXProcessorBase
{
public:
    enum Mode { grit = 0, crush = 1, exciter = 2 };

    MorvekSizzleProcessor();
    ~MorvekSizzleProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void setEnabled (bool shouldBeEnabled) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** "Sizzle" (0 to 100) already scaled by "Magnitude". */
    void setAmount (float scaledAmount) noexcept;
    void setMode (int newMode) noexcept              { mode.store (newMode, std::memory_order_relaxed); }

    /** Clears the grit delay lines at the start of the next block. Any thread. */
    void resetGrit() noexcept                        { gritResetPending.store (true, std::memory_order_release); }

    float getAmount() const noexcept                 { return amount.load (std::memory_order_relaxed); }
    int getMode() const noexcept                     { return mode.load (std::memory_order_relaxed); }
    bool isActive() const noexcept                   { return active.load (std::memory_order_relaxed); }

    /** Sample rate the grit delay was sized for: the chain reports its latency from it. */
    double getGritSampleRate() const noexcept        { return gritModule.getSampleRate(); }

    /** The curve every mode's depth follows: (x / 100)^0.4, limited to 0 to 1. */
    static float depthCurve (float scaledAmount) noexcept;

    /** Hold length of "Crush" for a scaled amount: 1 to 35. */
    int crushFactorFor (float scaledAmount) const noexcept;

    const QBX::SuperErosionProcessor& getGrit() const noexcept        { return gritModule; }
    const QBX::QBXVantrelProcessor& getCrush() const noexcept         { return crushModule; }
    const QBX::TwoBandSaturationProcessor& getExciter() const noexcept { return exciterModule; }

    /** Restarts the grit noise from a known state: for tests. Not while processing. */
    void setGritSeed (juce::int64 seed) noexcept     { gritModule.setSeed (seed); }

private:
    std::atomic<float> amount { 0.0f };
    std::atomic<int> mode { grit };
    std::atomic<bool> active { false };
    std::atomic<bool> gritResetPending { false };

    QBX::SuperErosionProcessor gritModule;
    QBX::QBXVantrelProcessor crushModule;
    QBX::TwoBandSaturationProcessor exciterModule;

    // audio thread only: what the last block ran
    bool gritRanLastBlock = false;
    bool gritRunsThisBlock = false;
};
