/*
 * Maps a tilt value to opposed shelf gains and runs a low shelf and then a high shelf on each
 * block. The setters only publish a value and raise the design request. process takes that request
 * at its block start and designs both shelves from one reading of tilt and pivot.
 */
#include "QBXTiltEQProcessor.h"

namespace juce
{

QBXTiltEQProcessor::QBXTiltEQProcessor()
{
    setTilt (50.0f);
}

QBXTiltEQProcessor::ShelfDecibels QBXTiltEQProcessor::shelfDecibelsForTilt (float t) noexcept
{
    // The gains change linearly with the tilt: at 75 the low shelf gets -5 dB and the high +3 dB,
    // and at 100 they get -10 and +6.
    if (t > 50.0f)
        return { 0.0f - (t - 50.0f) * 10.0f / 50.0f, (t - 50.0f) * 6.0f / 50.0f + 0.0f };

    // This is the mirror image: at 0 the low shelf gets +6 dB and the high -10 dB.
    if (t < 50.0f)
        return { 6.0f - (t - 0.0f) * 6.0f / 50.0f, (t - 0.0f) * 10.0f / 50.0f - 10.0f };

    // Also reached for a NaN tilt, since neither comparison holds.
    return { 0.0f, 0.0f };
}

void QBXTiltEQProcessor::setTilt (float newTilt) noexcept
{
    tilt.store (newTilt, std::memory_order_relaxed);
    updateFilters();
}

void QBXTiltEQProcessor::setPivotFrequency (float hz) noexcept
{
    pivotFrequency.store (hz, std::memory_order_relaxed);
    updateFilters();
}

void QBXTiltEQProcessor::designShelves() noexcept
{
    const auto db = shelfDecibelsForTilt (getTilt());
    const auto pivot = getPivotFrequency();

    lowShelf.setCoefficients (QBXStereoFilterProcessor::makeLowShelf (sampleRate, pivot, shelfQ,
                                                                      juce::Decibels::decibelsToGain (db.low)));
    highShelf.setCoefficients (QBXStereoFilterProcessor::makeHighShelf (sampleRate, pivot, shelfQ,
                                                                        juce::Decibels::decibelsToGain (db.high)));
}

void QBXTiltEQProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    QBXProcessorBase::prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    lowShelf.prepare (spec);
    highShelf.prepare (spec);

    // nothing processes during prepare, so the shelves follow the new rate at once
    designRequest.take();
    designShelves();
}

void QBXTiltEQProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    if (designRequest.take())
        designShelves();

    // The interleaved path needs both shelves free of enable ramps and a block within the prepared
    // size, and it filters at most two output channels.
    if (lowShelf.runsPlainly() && highShelf.runsPlainly() && numSamples <= getMaximumBlockSize())
    {
        QBXStereoFilterProcessor* shelves[] = { &lowShelf, &highShelf };
        QBXStereoFilterProcessor::processInSeries (shelves, 2, output, juce::jmin (numOutputChannels, QBXStereoFilterProcessor::numFilters),
                                                   numSamples);
        return;
    }

    lowShelf.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    highShelf.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
}

} // namespace juce
