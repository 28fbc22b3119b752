#pragma once

#include "QBXProcessorBase.h"
#include "CookbookBiquad.h"
#include "FeedbackDelay.h"
#include "OnePoleFilter.h"

/** Stereo widener: a side signal made from a delayed, all-pass-dispersed and band-limited
    copy of the mid signal is added to the left channel and taken from the right.

    Its filters and delay are designed once for 44100 Hz and never redesigned, so at other
    rates their frequencies and the delay time scale with the rate; only the width glide
    follows a new rate. setWidth may run on any thread: the audio thread takes the new
    width up at the start of its next block and glides there over 0.05 s. Works in place
    on the output channels. */
class QBXStereoizerProcessor : public juce::QBXProcessorBase
{
public:
    QBXStereoizerProcessor();
    ~QBXStereoizerProcessor() override = default;

    void prepareToPlay (double newSampleRate, int newMaximumBlockSize) override;
    void reset() override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    /** Width 0 to 100; 0 leaves the signal untouched. */
    void setWidth (float newWidth) noexcept   { width.store (newWidth, std::memory_order_relaxed); }
    float getWidth() const noexcept           { return width.load (std::memory_order_relaxed); }
    float getCurrentWidth() const noexcept    { return widthRamp.getCurrentValue(); }

private:
    double sideDelayGain = 1.0;
    double sideGain = 1.5;
    double gainTarget = 1.0;
    std::atomic<float> width { 0.0f };
    juce::LinearRamp widthRamp { 0.0f };
    OnePoleFilter gainSmoother { 20.0 };
    OnePoleFilter sideLowPass { 5000.0 };
    CookbookBiquad sideHighPass { 200.0, 1.0, 1.0 };
    std::array<CookbookBiquad, 4> allPass { CookbookBiquad { 354.0, 1.0, 1.0 }, CookbookBiquad { 455.0, 1.0, 1.0 },
                                            CookbookBiquad { 953.0, 1.0, 1.0 }, CookbookBiquad { 870.0, 1.0, 1.0 } };
    static constexpr std::array<double, 4> allPassFrequencies { 354.0, 455.0, 953.0, 870.0 };
    FeedbackDelay sideDelay { 0.0 };
    float shapedWidth = -1.0f, widthShape = 0.0f;
};
