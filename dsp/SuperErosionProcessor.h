#pragma once

#include "QBXProcessorBase.h"

namespace QBX
{

/** "Grit": a short delay whose read position jitters with band-passed white noise.

    Fully wet, so the signal comes out about 5 ms late; processDryPath puts the same
    5 ms on the owner's dry copy. Both delay lines hold one second and are sized in
    prepare, so processing never allocates.

    The amount, wet share, feedback and sub-mode may be set from any thread; the audio
    thread reads them once per block. reset() and prepare() touch the delay lines and
    belong to whoever runs process() (an owner on another thread hands a reset over). */
class SuperErosionProcessor : public juce::QBXProcessorBase
{
public:
    SuperErosionProcessor();
    ~SuperErosionProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Amount on a 0 to 100 dB-like scale: the jitter depth sits at 0.6 a - 60 dB, the
        level of the modulated copy of sub-mode 1 at 0.72 a - 60 dB. */
    void setAmount (float amount) noexcept;

    /** 0 jitters the delay's read position; 1 adds a noise-modulated delayed copy; other values pass. */
    void setSubMode (int newSubMode) noexcept      { subMode.store (newSubMode, std::memory_order_relaxed); }
    void setWet (float newWet) noexcept            { wet.store (newWet, std::memory_order_relaxed); }
    void setFeedback (float newFeedback) noexcept  { feedback.store (newFeedback, std::memory_order_relaxed); }

    /** Centre and Q of the band-pass that shapes the noise. Takes effect at the next prepare,
        or at the next block when the module is already prepared. */
    void setNoiseFilter (float frequency, float q) noexcept;

    /** Restarts the noise source from a known state: for tests. Not while processing. */
    void setSeed (juce::int64 seed) noexcept       { random.setSeed (seed); }

    int getSubMode() const noexcept                { return subMode.load (std::memory_order_relaxed); }
    float getModulationDepth() const noexcept      { return modulationDepth.load (std::memory_order_relaxed); }
    float getNoiseAmount() const noexcept          { return noiseAmount.load (std::memory_order_relaxed); }
    float getWet() const noexcept                  { return wet.load (std::memory_order_relaxed); }
    float getFeedback() const noexcept             { return feedback.load (std::memory_order_relaxed); }
    float getNoiseFilterFrequency() const noexcept { return noiseFilterFrequency.load (std::memory_order_relaxed); }
    float getNoiseFilterQ() const noexcept         { return noiseFilterQ.load (std::memory_order_relaxed); }
    int getDelayLength() const noexcept            { return delayLength; }

    /** How far the delay reads behind what it writes: 0.005 s as a 32-bit float, so just
        under 5 ms, times the sample rate (plus the jitter in sub-mode 0). */
    static constexpr float delaySeconds = 0.005f;

    /** The whole samples of that delay at a rate: 220 at 44100 Hz, 239 at 48000 Hz. What the
        owner reports to the host as latency. */
    static int wholeDelaySamples (double sampleRate) noexcept   { return (int) (sampleRate * delaySeconds); }

    static constexpr int maxChannels = 2;

private:
    void resizeDelays();
    void clearDelays() noexcept;
    void updateNoiseFilter() noexcept;
    float nextFilteredNoise() noexcept;

    std::atomic<int> subMode { 0 };
    std::atomic<float> modulationDepth { 0.001f }, noiseAmount { 0.001f };
    std::atomic<float> wet { 1.0f };
    std::atomic<float> noiseFilterFrequency { 5000.0f }, noiseFilterQ { 0.3f };
    std::atomic<bool> noiseFilterChanged { false };
    juce::Random random;
    std::atomic<float> feedback { 0.0f };

    juce::AudioBuffer<float> delayBuffer;
    int delayLength = 1;
    int writeIndex = 0;
    juce::AudioBuffer<float> dryDelayBuffer;
    int dryWriteIndex = 0;

    // Only the first filter shapes the noise; one noise value serves every channel.
    juce::SingleThreadedIIRFilter noiseFilter[maxChannels];
};

} // namespace QBX
