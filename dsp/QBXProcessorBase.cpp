/*
 * Carries out the module contract. prepare sets the rate, the slice length and the enable ramp's
 * length, and sizes a two-channel dry buffer. processWithEnableRamp cuts long blocks into slices
 * and sends each slice to process() directly, skips it while disabled, or, while the enable ramp
 * runs, processes it in place and crossfades it against a dry copy using the ramp's first and last
 * gain for that slice. fadeOutFinished tells the module when a fade to disabled has ended.
 */
#include "QBXProcessorBase.h"

namespace juce
{

int rampLengthInSamples (float seconds, double sampleRate) noexcept
{
    return (int) std::floor ((double) seconds * sampleRate);
}

namespace
{
    /** dest = dry x (a gain from 1 - g0 to 1 - g1) + dest x (a gain from g0 to g1), where a gain
        running from a to b is a + i (b - a) / n at sample i. A constant gain of 0 contributes
        nothing at all, so a non-finite sample on the silent side cannot leak through. */
    void crossfadeInPlace (float* dest, const float* dry, int n, float g0, float g1)
    {
        // With n = 4, g0 = 0 and g1 = 1, the wet gain runs 0, 0.25, 0.5, 0.75 and the dry gain
        // runs 1, 0.75, 0.5, 0.25.
        const float dryStart = 1.0f - g0, dryEnd = 1.0f - g1;
        const float dryStep = (dryEnd - dryStart) / (float) n;
        const float wetStep = (g1 - g0) / (float) n;
        const bool constant = (g0 == g1);

        for (int i = 0; i < n; ++i)
        {
            const float dryGain = constant ? dryStart : dryStart + (float) i * dryStep;
            const float wetGain = constant ? g0 : g0 + (float) i * wetStep;

            float result = (constant && dryGain == 0.0f) ? 0.0f : dry[i] * dryGain;
            if (! (constant && wetGain == 0.0f))
                result += dest[i] * wetGain;
            dest[i] = result;
        }
    }
}

QBXProcessorBase::QBXProcessorBase()
    : rampDry (maxRampChannels, maximumBlockSize)
{
}

void QBXProcessorBase::prepareToPlay (double newSampleRate, int newMaximumBlockSize)
{
    prepared = true;
    maximumBlockSize = newMaximumBlockSize;
    sampleRate = newSampleRate;
    inverseSampleRate = 1.0 / newSampleRate;
    // reset sets the ramp length for the current enabled state and jumps the ramp to its target,
    // so any fade in progress ends at once.
    enableRamp.reset (rampLengthInSamples (isEnabled() ? fadeInTime : fadeOutTime, newSampleRate));

    // Held at 1 or more, so the scratch buffer always has room and setMaximumBlockSize has a
    // positive cap.
    sizedBlockSize = juce::jmax (1, newMaximumBlockSize);
    rampDry.setSize (maxRampChannels, sizedBlockSize, false, false, true);
}

void QBXProcessorBase::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
}

void QBXProcessorBase::setMaximumBlockSize (int newMaximumBlockSize)
{
    // After a prepare with 512, asking for 1024 leaves 512, while asking for 128 gives 128.
    maximumBlockSize = juce::jmin (newMaximumBlockSize, sizedBlockSize);
}

void QBXProcessorBase::setBpm (double newBpm)
{
    if (newBpm != 0.0)
        bpm.store (newBpm, std::memory_order_relaxed);
}

void QBXProcessorBase::setEnabled (bool shouldBeEnabled)
{
    enabled.store (shouldBeEnabled, std::memory_order_relaxed);
}

void QBXProcessorBase::setEnabledSmoothly (bool shouldBeEnabled)
{
    enabled.store (shouldBeEnabled, std::memory_order_relaxed);

    // The ramp is reset only when the two fade times differ. The reset changes the length and
    // jumps to the old target, so a half-done fade-in that is switched off first lands at 1 and
    // then fades out over the fade-out time. With equal times, setTargetValue alone turns the ramp
    // round from where it is.
    if (fadeInTime != fadeOutTime)
        enableRamp.reset (rampLengthInSamples (shouldBeEnabled ? fadeInTime : fadeOutTime, sampleRate));

    enableRamp.setTargetValue (shouldBeEnabled ? 1.0f : 0.0f);
}

void QBXProcessorBase::processDryPath (float**, float**, int, int, int) {}
void QBXProcessorBase::processContext (const juce::dsp::ProcessContextNonReplacing<float>&) {}

// Ignores input and works on output in place, one sample at a time through processSample.
void QBXProcessorBase::process (float**, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    processSamples (output, numSamples, numInputChannels, numOutputChannels);
}

void QBXProcessorBase::processSamples (float** channels, int numSamples, int, int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            processSample (channels[c][i], c);
}

void QBXProcessorBase::processSample (float&, int) {}

void QBXProcessorBase::processWithEnableRamp (float** input, float** output, int numSamples,
                                              int numInputChannels, int numOutputChannels)
{
    const int sliceLength = juce::jmax (1, maximumBlockSize);

    if (numSamples <= sliceLength)
    {
        processSlice (input, output, numSamples, numInputChannels, numOutputChannels);
        return;
    }

    // A host block longer than announced: run it in prepared-size slices rather than
    // let any module write past the buffers it sized in prepare.
    std::array<float*, 8> in {}, out {};
    const int channels = juce::jmin (numOutputChannels, (int) in.size());

    // For example, 1000 samples with a 256-sample slice run as 256, 256, 256 and 232.
    for (int start = 0; start < numSamples; start += sliceLength)
    {
        for (int c = 0; c < channels; ++c)
        {
            in[(size_t) c] = input[c] + start;
            out[(size_t) c] = output[c] + start;
        }

        // the slice carries pointers for `channels` channels only, so it tells of no more inputs
        processSlice (in.data(), out.data(), juce::jmin (sliceLength, numSamples - start),
                      juce::jmin (numInputChannels, channels), channels);
    }
}

void QBXProcessorBase::processSlice (float** input, float** output, int numSamples,
                                     int numInputChannels, int numOutputChannels)
{
    // With no ramp running, a disabled module leaves the block untouched, which for in-place use
    // passes the input through.
    if (! enableRamp.isSmoothing())
    {
        if (isEnabled())
            process (input, output, numSamples, numInputChannels, numOutputChannels);
        return;
    }

    processRampedSlice (input, output, numSamples, numInputChannels, numOutputChannels);
}

// Calls getNextValue numSamples + 1 times; g0 is the first value and g1 the last. For example,
// ramping from 0 towards 1 over 440 steps, a 64-sample slice gives g0 = 1/440 and g1 = 65/440.
void QBXProcessorBase::takeRampGains (int numSamples, float& g0, float& g1)
{
    g0 = enableRamp.getNextValue();
    g1 = g0;
    for (int i = 0; i < numSamples; ++i)
        g1 = enableRamp.getNextValue();
}

void QBXProcessorBase::processRampedSlice (float** input, float** output, int numSamples,
                                           int numInputChannels, int numOutputChannels)
{
    float g0, g1;
    takeRampGains (numSamples, g0, g1);

    // Only the first two channels get a dry copy and a crossfade; any further channels keep the
    // processed signal.
    const int channels = juce::jmin (numOutputChannels, rampDry.getNumChannels());

    // The dry copy has to be taken before process() overwrites the shared arrays in place.
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::copy (rampDry.getWritePointer (c), input[c], numSamples);

    // Copying input into output first lets process() work in place even when the owner passed
    // separate arrays.
    for (int c = 0; c < numOutputChannels; ++c)
        if (output[c] != input[c])
            juce::FloatVectorOperations::copy (output[c], input[c], numSamples);

    process (output, output, numSamples, numInputChannels, numOutputChannels);

    for (int c = 0; c < channels; ++c)
        crossfadeInPlace (output[c], rampDry.getReadPointer (c), numSamples, g0, g1);

    // Once the ramp has finished while the module is disabled, the fade-out is over and
    // fadeOutFinished runs in this same block.
    if (! enableRamp.isSmoothing() && ! isEnabled())
        fadeOutFinished();
}

// The context's input block is read as the dry side of the crossfade, so no copy is taken here.
void QBXProcessorBase::processContextWithEnableRamp (const juce::dsp::ProcessContextNonReplacing<float>& context)
{
    if (! enableRamp.isSmoothing())
    {
        if (isEnabled())
            processContext (context);
        return;
    }

    auto& outBlock = context.getOutputBlock();
    const auto& inBlock = context.getInputBlock();
    const int numSamples = (int) outBlock.getNumSamples();

    float g0, g1;
    takeRampGains (numSamples, g0, g1);

    processContext (context);

    const int channels = (int) juce::jmin (outBlock.getNumChannels(), inBlock.getNumChannels());
    for (int c = 0; c < channels; ++c)
        crossfadeInPlace (outBlock.getChannelPointer ((size_t) c), inBlock.getChannelPointer ((size_t) c), numSamples, g0, g1);

    if (! enableRamp.isSmoothing() && ! isEnabled())
        fadeOutFinished();
}

} // namespace juce
