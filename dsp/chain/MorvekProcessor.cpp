#include "MorvekProcessor.h"
#include "MorvekAmountRule.h"

namespace
{
    float peakOf (const float* samples, int numSamples) noexcept
    {
        // four running maxima, each step "the larger of the two, the peak where the sample is
        // NaN", which is what std::max (peak, |x|) gives one sample at a time; the larger of
        // the four is the same peak
        float peaks[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        int i = 0;

        for (; i + 4 <= numSamples; i += 4)
            for (int k = 0; k < 4; ++k)
            {
                const float a = std::abs (samples[i + k]);
                peaks[k] = a > peaks[k] ? a : peaks[k];
            }

        float peak = std::max (std::max (peaks[0], peaks[1]), std::max (peaks[2], peaks[3]));
        for (; i < numSamples; ++i)
            peak = std::max (peak, std::abs (samples[i]));
        return peak;
    }
}

MorvekProcessor::MorvekProcessor()
    : dryCopy (maxChannels, maximumBlockSize)
{
    setMagnitude (100.0f);
    inputGain.setGainDecibels (0.0f);
    outputGain.setGainDecibels (0.0f);
    setHighPassFrequency (16.0f);
    setLowPassFrequency (20000.0f);
    filter.setTilt (50.0f);
    setLowShelfGain (0.0f);
    setMidPeakGain (0.0f);
    setHighShelfGain (0.0f);
    mix.setTarget (1.0f);

    setAmount (Amount::punch, 0.0f);
    setAmount (Amount::boost, 0.0f);
    boost.setMode (0);
    boost.setFrequency (0.0f);
    setAmount (Amount::body, 0.0f);
    setAmount (Amount::heat, 0.0f);
    setAmount (Amount::sizzle, 0.0f);
    setAmount (Amount::width, 50.0f);
    width.setUseHighPass (false);
    width.updateCrossover();
    setAmount (Amount::clip, 0.0f);

    clip.setMode (1);
}

void MorvekProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    for (auto* module : std::initializer_list<juce::QBXProcessorBase*> { &inputGain, &outputGain, &mix, &filter, &eq, &punch,
                                                                          &boost, &body, &heat, &sizzle, &width, &clip })
        module->prepare (spec);

    dryCopy.setSize (maxChannels, juce::jmax (1, (int) spec.maximumBlockSize), false, false, true);
}

void MorvekProcessor::reset()
{
    for (auto* stage : std::initializer_list<juce::QBXProcessorBase*> { &filter, &eq, &punch, &boost, &body,
                                                                         &heat, &sizzle, &width, &clip })
        stage->reset();
}

void MorvekProcessor::setMix (float percent)
{
    mix.setTarget (percent / 100.0f);
}

void MorvekProcessor::setMagnitude (float percent)
{
    magnitude.store (percent / 100.0f, std::memory_order_relaxed);

    for (auto which : { Amount::punch, Amount::boost, Amount::body, Amount::heat, Amount::sizzle, Amount::clip, Amount::width })
        applyAmount (which);
}

void MorvekProcessor::setAmount (Amount which, float value)
{
    amounts[(size_t) which].store (value, std::memory_order_relaxed);
    applyAmount (which);
}

void MorvekProcessor::applyAmount (Amount which)
{
    // An amount and "Magnitude" may change on two threads at once. Whoever writes the stage
    // last checks afterwards that both inputs are still the ones it used, so the stage always
    // ends up with the newest pair rather than a mix of old and new. The fences keep each
    // thread's reads after its own writes: without them a processor may let a check read the
    // old inputs while its write to the stage is still on its way, and a stale pair win.
    for (;;)
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);
        const float a = getAmount (which);
        const float m = getMagnitude();
        const float scaled = MorvekAmountRule::scaled (a, m);

        switch (which)
        {
            case Amount::punch:  punch.setShaperAmount (scaled * 4.5f / 100.0f); break;
            case Amount::boost:  boost.setAmount (scaled); break;
            case Amount::body:   body.setAmount (scaled); break;
            case Amount::heat:   heat.setAmount (scaled); break;
            case Amount::sizzle: sizzle.setAmount (scaled); break;
            case Amount::clip:   clip.setDriveDecibels (scaled * 12.0f / 100.0f); break;
            case Amount::width:  width.setWidth (a, m); break;
        }

        std::atomic_thread_fence (std::memory_order_seq_cst);
        if (a == getAmount (which) && m == getMagnitude())
            return;
    }
}

void MorvekProcessor::setHighPassFrequency (float hz)  { filter.setHighPassFrequency (hz); }
void MorvekProcessor::setLowPassFrequency (float hz)   { filter.setLowPassFrequency (hz); }

void MorvekProcessor::setLowShelfGain (float decibels)
{
    eq.setLowShelfGain (QBX::decibelsToGain (decibels));
    eq.updateFilters();
}

void MorvekProcessor::setMidPeakGain (float decibels)
{
    eq.setMidPeakGain (QBX::decibelsToGain (decibels));
    eq.updateFilters();
}

void MorvekProcessor::setHighShelfGain (float decibels)
{
    eq.setHighShelfGain (QBX::decibelsToGain (decibels));
    eq.updateFilters();
}

int MorvekProcessor::getLatencySamples() const noexcept
{
    if (sizzle.isEnabled() && sizzle.isActive() && sizzle.getMode() == 0)
        return maximumLatencyAt (sizzle.getGritSampleRate());

    return 0;
}

void MorvekProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // processWithEnableRamp never hands over more than the prepared block; the clamp only
    // guards a direct call from writing past the dry copy
    numOutputChannels = juce::jmin (numOutputChannels, maxChannels);
    numSamples = juce::jmin (numSamples, dryCopy.getNumSamples());

    std::array<float*, maxChannels> dry {};
    for (int c = 0; c < numOutputChannels; ++c)
    {
        dry[(size_t) c] = dryCopy.getWritePointer (c);
        juce::FloatVectorOperations::copy (dry[(size_t) c], input[c], numSamples);
    }

    inputGain.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    inputLevel.store (numSamples > 0 ? peakOf (input[0], numSamples) : 0.0f, std::memory_order_relaxed);

    auto run = [&] (juce::QBXProcessorBase& stage)
    {
        stage.processWithEnableRamp (output, output, numSamples, numInputChannels, numOutputChannels);
    };

    // a stage that delays its signal puts the same delay on the dry copy, so the mix stays in time
    auto runAligned = [&] (juce::QBXProcessorBase& stage)
    {
        run (stage);
        if (stage.isEnabled())
            stage.processDryPath (dry.data(), dry.data(), numSamples, numInputChannels, numOutputChannels);
    };

    const auto path = getSignalPath();
    if (path == 0 || path == 1)
    {
        if (path == 0)
        {
            runAligned (heat);
            run (body);
            run (boost);
            runAligned (sizzle);
            runAligned (punch);
            run (width);
        }
        else
        {
            run (body);
            run (boost);
            runAligned (punch);
            runAligned (heat);
            runAligned (sizzle);
            run (width);
        }

        run (filter);
        run (eq);
        runAligned (clip);
    }

    mix.processWithEnableRamp (dry.data(), output, numSamples, numInputChannels, numOutputChannels);
    outputGain.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    outputLevel.store (numSamples > 0 ? peakOf (input[0], numSamples) : 0.0f, std::memory_order_relaxed);

    if (getInvertPolarity())
        for (int c = 0; c < numOutputChannels; ++c)
            juce::FloatVectorOperations::multiply (output[c], -1.0f, numSamples);
}
