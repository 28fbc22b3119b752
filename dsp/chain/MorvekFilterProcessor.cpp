#include "MorvekFilterProcessor.h"

MorvekFilterProcessor::MorvekFilterProcessor()
{
    tiltEQ.setPivotFrequency (juce::QBXTiltEQProcessor::defaultPivotFrequency);
    tiltEQ.setTilt (50.0f);
}

void MorvekFilterProcessor::designHighPass() noexcept
{
    highPass.setCoefficients (juce::QBXStereoFilterProcessor::makeHighPass (sampleRate, highPassFrequency));
}

void MorvekFilterProcessor::designLowPass() noexcept
{
    lowPass.setCoefficients (juce::QBXStereoFilterProcessor::makeLowPass (sampleRate, lowPassFrequency));
}

void MorvekFilterProcessor::takeTargets() noexcept
{
    // an unchanged target leaves a running glide alone; a new one restarts it from where it is
    highPassGlide.setTargetValue (getHighPassTarget());
    lowPassGlide.setTargetValue (getLowPassTarget());
}

void MorvekFilterProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    highPass.prepare (spec);
    lowPass.prepare (spec);
    tiltEQ.prepare (spec);

    takeTargets();
    const int glideLength = juce::rampLengthInSamples (glideSeconds, spec.sampleRate);
    highPassGlide.reset (glideLength);
    lowPassGlide.reset (glideLength);

    highPassFrequency = highPassGlide.getTargetValue();
    lowPassFrequency = lowPassGlide.getTargetValue();
    designHighPass();
    designLowPass();

    publishReached();
}

void MorvekFilterProcessor::publishReached() noexcept
{
    highPassReached.store (highPassGlide.getCurrentValue(), std::memory_order_relaxed);
    lowPassReached.store (lowPassGlide.getCurrentValue(), std::memory_order_relaxed);
}

void MorvekFilterProcessor::glideOneStep() noexcept
{
    // the glide at rest would only return the frequency it already has, designed as before
    if (highPassGlide.isSmoothing())
    {
        highPassFrequency = highPassGlide.getNextValue();
        designHighPass();
    }

    if (lowPassGlide.isSmoothing())
    {
        lowPassFrequency = lowPassGlide.getNextValue();
        designLowPass();
    }
}

void MorvekFilterProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // Before the first prepare the glides have length 0 and jump, and the filters stay
    // pass-through: nothing is designed until prepare knows the sample rate.
    takeTargets();

    const int channels = juce::jmin (numOutputChannels, juce::QBXStereoFilterProcessor::numFilters);
    int i = 0;

    // while gliding, every sample gets coefficients of its own
    for (; i < numSamples && (highPassGlide.isSmoothing() || lowPassGlide.isSmoothing()); ++i)
    {
        glideOneStep();

        for (int c = 0; c < channels; ++c)
        {
            highPass.processSample (output[c][i], c);
            lowPass.processSample (output[c][i], c);
        }
    }

    // at rest the coefficients hold still, so the rest of the block runs through both at once
    if (i < numSamples && channels > 0)
    {
        float* rest[juce::QBXStereoFilterProcessor::numFilters] {};
        for (int c = 0; c < channels; ++c)
            rest[c] = output[c] + i;

        juce::QBXStereoFilterProcessor* both[] = { &highPass, &lowPass };
        juce::QBXStereoFilterProcessor::processInSeries (both, 2, rest, channels, numSamples - i);
    }

    publishReached();
    tiltEQ.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
}
