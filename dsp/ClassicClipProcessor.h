#pragma once

#include "AlignedOversampler.h"
#include "GainProcessor.h"
#include "QBXProcessorBase.h"

#include <algorithm>

namespace QBX
{

/** The [7/6] Pade approximant of tanh. It passes 1 for large inputs, so callers clamp after it.
    Inputs are held within +-1e5 first: far beyond that its powers overflow to inf / inf, while
    the curve there (about x / 28) is already thousands of times over any ceiling. */
inline float padeTanh (float x) noexcept
{
    constexpr float largestInput = 1.0e5f;
    x = std::max (-largestInput, std::min (x, largestInput));
    const float a = x * x;
    return (((a + 378.0f) * a + 17325.0f) * a + 135135.0f) * x
         / (((28.0f * a + 3150.0f) * a + 62370.0f) * a + 135135.0f);
}

/** A driven clipper at twice the sample rate: drive, 2x up, soft curve or hard clamp,
    2x down, then a final clamp at the normal rate, so the output never exceeds the
    ceiling even where the down-sampling filter overshoots.

    Setters may run on any thread; process() takes the settings up at the start of a
    block. The oversampled block is shaped in place, so no buffer is needed per block. */
class ClassicClipProcessor : public juce::QBXProcessorBase
{
public:
    enum Mode { soft = 0, hard = 1 };
    using CurveFunction = float (*) (float);

    ClassicClipProcessor();
    ~ClassicClipProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;
    void processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Drive in dB; ramps there over 0.05 s once prepared, at once before. */
    void setGainDecibels (float decibels) noexcept;
    /** 0 soft (curve), 1 hard (clamp); any other value skips the oversampled shaping. */
    void setMode (int newMode) noexcept                { mode.store (newMode, std::memory_order_relaxed); }
    /** Linear clamp level. */
    void setCeiling (float newCeiling) noexcept        { ceiling.store (newCeiling, std::memory_order_relaxed); }
    /** The soft-mode curve. */
    void setCurve (CurveFunction newCurve) noexcept    { curve.store (newCurve, std::memory_order_relaxed); }

    int getMode() const noexcept                       { return mode.load (std::memory_order_relaxed); }
    float getCeiling() const noexcept                  { return ceiling.load (std::memory_order_relaxed); }
    float getTargetDrive() const noexcept              { return targetDrive.load (std::memory_order_relaxed); }
    /** The drive the last processed sample used; for the audio thread. */
    float getCurrentDrive() const noexcept             { return drive.getCurrentValue(); }

    /** Clamps numChannels channels of source into destination at plus or minus the ceiling. */
    void hardClip (float** source, float** destination, int numSamples, int numChannels) const noexcept;

private:
    std::atomic<int> mode { hard };
    std::atomic<float> ceiling { decibelsToGain (0.0f) };
    std::atomic<float> targetDrive { 1.0f };
    std::atomic<CurveFunction> curve { padeTanh };

    juce::LinearRamp drive { 1.0f };
    AlignedOversampler oversampling;
};

} // namespace QBX
