/*
 * Declares the erosion processor: four enums chosen as plain ints, atomic settings with inline
 * relaxed setters and getters, and audio-thread state for the delay line, modulation phase, noise
 * generator and per-channel filters. Setters only publish; process reads each setting once per
 * block and rebuilds filters only when filtersChanged was raised.
 */
#pragma once

#include "QBXProcessorBase.h"

namespace QBX
{

/** General erosion: a delay modulated by noise or a sine, or amplitude modulation, with
    band-pass shaping of the modulation, a low-pass that can sit at four places and a DC
    blocker on the output.

    Every setting may be set from any thread; the audio thread reads them once per block
    and rebuilds its filters at the next block when a filter setting changed. The phase,
    delay line and filters belong to the audio thread. */
class ErosionGenerator : public juce::QBXProcessorBase
{
public:
    // Settings are stored as plain ints with no range check: in process an unknown mode does
    // nothing, an unknown source gives no modulation in the delay path, and an unknown placement
    // runs no low-pass.
    enum ModulationSource { bandPassedNoise = 0, rawNoise = 1, sine = 2 };
    enum FilterPlacement { onDry = 0, onWet = 1, onSum = 2, onOutput = 3 };
    enum ProcessMode { modulatedDelay = 0, amplitudeModulation = 1 };
    // Only the raw-noise delay reads this; an unknown value reads 0 from the line.
    enum Interpolation { none = 0, linear = 1, cubic = 2 };

    ErosionGenerator();
    ~ErosionGenerator() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    // Plain relaxed stores, picked up at the next block; the three filter setters also raise
    // filtersChanged so the filters are rebuilt.
    void setModulationSource (int source) noexcept       { modulationSource.store (source, std::memory_order_relaxed); }
    void setModulationFilter (float frequency, float q) noexcept;
    void setFilterPlacement (int placement) noexcept     { filterPlacement.store (placement, std::memory_order_relaxed); }
    void setWet (float newWet) noexcept                  { wet.store (newWet, std::memory_order_relaxed); }
    void setModulationGain (float gain) noexcept         { modulationGain.store (gain, std::memory_order_relaxed); }
    void setModulationScale (float scale) noexcept       { modulationScale.store (scale, std::memory_order_relaxed); }
    void setLowPassFrequency (float frequency) noexcept;
    void setHighPassFrequency (float frequency) noexcept;
    void setAddDry (bool shouldAddDry) noexcept          { addDry.store (shouldAddDry, std::memory_order_relaxed); }
    void setProcessMode (int newMode) noexcept           { processMode.store (newMode, std::memory_order_relaxed); }
    void setDelayDepthSeconds (float seconds) noexcept   { delayDepthSeconds.store (seconds, std::memory_order_relaxed); }
    void setLfoRate (float hz) noexcept                  { lfoRate.store (hz, std::memory_order_relaxed); }
    void setInterpolation (int newInterpolation) noexcept { interpolation.store (newInterpolation, std::memory_order_relaxed); }
    void setAmRate (float hz) noexcept                   { amRate.store (hz, std::memory_order_relaxed); }

    /** Restarts the noise source from a known state: for tests. Not while processing. */
    void setSeed (juce::int64 seed) noexcept             { random.setSeed (seed); }

    // Relaxed loads; each process path reads a setting once into a local, so a change lands at a
    // block boundary.
    int getModulationSource() const noexcept             { return modulationSource.load (std::memory_order_relaxed); }
    float getModulationFilterFrequency() const noexcept  { return modulationFilterFrequency.load (std::memory_order_relaxed); }
    float getModulationFilterQ() const noexcept          { return modulationFilterQ.load (std::memory_order_relaxed); }
    int getFilterPlacement() const noexcept              { return filterPlacement.load (std::memory_order_relaxed); }
    float getWet() const noexcept                        { return wet.load (std::memory_order_relaxed); }
    float getModulationGain() const noexcept             { return modulationGain.load (std::memory_order_relaxed); }
    float getModulationScale() const noexcept            { return modulationScale.load (std::memory_order_relaxed); }
    float getLowPassFrequency() const noexcept           { return lowPassFrequency.load (std::memory_order_relaxed); }
    float getHighPassFrequency() const noexcept          { return highPassFrequency.load (std::memory_order_relaxed); }
    bool getAddDry() const noexcept                      { return addDry.load (std::memory_order_relaxed); }
    int getProcessMode() const noexcept                  { return processMode.load (std::memory_order_relaxed); }
    float getDelayDepthSeconds() const noexcept          { return delayDepthSeconds.load (std::memory_order_relaxed); }
    float getLfoRate() const noexcept                    { return lfoRate.load (std::memory_order_relaxed); }
    int getInterpolation() const noexcept                { return interpolation.load (std::memory_order_relaxed); }
    float getAmRate() const noexcept                     { return amRate.load (std::memory_order_relaxed); }
    // Set by prepare; 1 before it.
    int getDelayLength() const noexcept                  { return delayLength; }

    // The delay buffer and every filter array are sized by this, and process ignores outputs
    // beyond it.
    static constexpr int maxChannels = 2;

private:
    void updateFilters() noexcept;
    // juce::Random::nextFloat gives 0 .. 1 with 1 excluded; one generator serves every channel and
    // mode.
    float nextNoise() noexcept                           { return random.nextFloat(); }
    float sineValue() const noexcept;
    void advancePhase (float rate) noexcept;

    void processModulatedDelay (float** output, int numSamples, int numChannels);
    void processRawNoiseDelay (float** output, int numSamples, int numChannels);
    void processAmplitudeModulation (float** input, float** output, int numSamples, int numChannels);
    void processRawNoiseAmplitude (float** output, int numSamples, int numChannels);

    // With these defaults the delay path adds nothing of its own: modulationGain 0 zeroes the wet
    // share and wet 1 zeroes the dry share, so only the dry copy added by addDry carries the
    // input.
    std::atomic<int> modulationSource { sine };
    std::atomic<float> modulationFilterFrequency { 5450.0f }, modulationFilterQ { 0.19999981f };
    std::atomic<int> filterPlacement { onWet };
    std::atomic<float> wet { 1.0f };
    std::atomic<float> modulationGain { 0.0f };
    std::atomic<float> modulationScale { 1.0f };
    std::atomic<float> lowPassFrequency { 12000.0f }, highPassFrequency { 20.0f };
    std::atomic<bool> addDry { true };
    // Raised with release by the filter setters, cleared by process before it rebuilds.
    std::atomic<bool> filtersChanged { false };
    // Shared by the sine source and both rates, lfoRate and amRate; audio thread only.
    float phase = 0.0f;
    juce::Random random;
    std::atomic<int> processMode { modulatedDelay };
    // prepare sizes the line from a fixed 0.05 s, not from this setting.
    std::atomic<float> delayDepthSeconds { 0.05f };
    std::atomic<float> lfoRate { 2.0f };

    // One channel per maxChannels, delayLength samples long, all written at the shared writeIndex.
    juce::AudioBuffer<float> delayBuffer;
    int delayLength = 1;
    // Next slot to write; wraps at delayLength.
    int writeIndex = 0;
    std::atomic<int> interpolation { linear };
    std::atomic<float> amRate { 200.0f };

    // Only modulationFilter[0] is used; lowPass[0] also shapes the amplitude-modulation noise,
    // while the delay path runs each channel's low-pass on audio.
    juce::SingleThreadedIIRFilter modulationFilter[maxChannels], lowPass[maxChannels], highPass[maxChannels];
};

} // namespace QBX
