#pragma once

#include "QBXStereoFilterProcessor.h"

namespace juce
{

/** A spectral tilt: a low shelf and a high shelf at one pivot, driven by a single value
    from 0 to 100. Above 50 the lows fall and the highs rise, below 50 the reverse; the
    cut side reaches 10 dB and the boost side 6 dB.

    setTilt and setPivotFrequency may run on any thread: they publish the value and the
    audio thread designs both shelves from it at its next block, so a block never runs
    with one shelf old and the other new. */
class QBXTiltEQProcessor : public QBXProcessorBase
{
public:
    QBXTiltEQProcessor();
    ~QBXTiltEQProcessor() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels) override;

    void setTilt (float newTilt) noexcept;
    float getTilt() const noexcept                  { return tilt.load (std::memory_order_relaxed); }

    void setPivotFrequency (float hz) noexcept;
    float getPivotFrequency() const noexcept        { return pivotFrequency.load (std::memory_order_relaxed); }

    /** Designs both shelves afresh at the next block. */
    void updateFilters() noexcept                   { designRequest.raise(); }

    struct ShelfDecibels { float low, high; };
    static ShelfDecibels shelfDecibelsForTilt (float tilt) noexcept;

    static constexpr float defaultPivotFrequency = 300.0f;
    static constexpr float shelfQ = 0.707f;

private:
    void designShelves() noexcept;

    std::atomic<float> pivotFrequency { defaultPivotFrequency };
    std::atomic<float> tilt { 50.0f };
    QBXFilterDesignRequest designRequest;
    QBXStereoFilterProcessor lowShelf, highShelf;
};

} // namespace juce
