/*
 * Adds high-end character through one of three modules, picked per block from an atomic mode.
 * setAmount turns one scaled amount into a depth for every module at once. Grit resets asked for
 * on any thread are only flagged, and process carries them out at the start of a block. process
 * also records whether grit ran, so that processDryPath delays the dry copy in the same blocks.
 */
#include "MorvekSizzleProcessor.h"

MorvekSizzleProcessor::MorvekSizzleProcessor()
{
    gritModule.setNoiseFilter (10000.0f, 0.3f);
    gritModule.setAmount (0.0f);
    gritModule.setWet (1.0f);
    gritModule.setFeedback (0.0f);
    gritModule.setSubMode (0);

    exciterModule.setAmount (0.0f);
    exciterModule.setCrossoverFrequency (1000.0f);

    crushModule.getGenerator().setWet (0.05f);

    mode.store (grit, std::memory_order_relaxed);
    gritModule.reset();
    setAmount (0.0f);
}

float MorvekSizzleProcessor::depthCurve (float scaledAmount) noexcept
{
    // For 50 this gives 0.5, and the exp/log form raises it to the power 0.4, about 0.758; zero
    // skips the log because log(0) is minus infinity.
    float c = juce::jlimit (0.0f, 1.0f, scaledAmount / 100.0f);
    if (c > 0.0f)
        c = std::exp (std::log (c) / 2.5f);
    return c;
}

int MorvekSizzleProcessor::crushFactorFor (float scaledAmount) const noexcept
{
    // the proportion moves in steps of 0.01 up to 0.6; the range's interval is not applied
    const float proportion = (float) (int) (depthCurve (scaledAmount) * 60.0f) / 100.0f;
    // For 50, 0.758 times 60 truncates to 45, so the proportion is 0.45; the crush module's range
    // then maps it, and the result is truncated again.
    return (int) crushModule.getReductionRange().convertFrom0to1 (proportion);
}

void MorvekSizzleProcessor::setAmount (float scaledAmount) noexcept
{
    amount.store (scaledAmount, std::memory_order_relaxed);
    // The stage is active only above zero, so a zero or negative amount makes process leave the
    // signal untouched and count the block as one without grit.
    active.store (scaledAmount > 0.0f, std::memory_order_relaxed);

    gritModule.setAmount (depthCurve (scaledAmount) * 55.0f);
    crushModule.setDownsampleFactor (crushFactorFor (scaledAmount));
    exciterModule.setAmount (scaledAmount / 100.0f);
}

void MorvekSizzleProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    gritModule.prepare (spec);
    crushModule.prepare (spec);
    exciterModule.prepare (spec);
    // Clearing both flags makes the first grit block after prepare count as a restart, so it
    // clears the delay lines.
    gritRanLastBlock = gritRunsThisBlock = false;
}

void MorvekSizzleProcessor::reset()
{
    // handed to the audio thread like any other grit reset: nothing guarantees that the
    // thread asking is the one that runs the blocks
    resetGrit();
    crushModule.reset();
    exciterModule.reset();
}

void MorvekSizzleProcessor::setEnabled (bool shouldBeEnabled)
{
    QBXProcessorBase::setEnabled (shouldBeEnabled);
    resetGrit();
}

void MorvekSizzleProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    if (gritResetPending.exchange (false, std::memory_order_acquire))
        gritModule.reset();

    const bool isActiveNow = isActive();
    const int currentMode = getMode();

    // This is set before the early return, so an inactive block also counts as not running grit
    // and the next active grit block clears the lines.
    gritRunsThisBlock = isActiveNow && currentMode == grit;
    if (gritRunsThisBlock && ! gritRanLastBlock)
        gritModule.reset();
    gritRanLastBlock = gritRunsThisBlock;

    if (! isActiveNow)
        return;

    switch (currentMode)
    {
        case grit:    gritModule.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels); break;
        case crush:   crushModule.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels); break;
        case exciter: exciterModule.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels); break;
        default:      break;
    }
}

void MorvekSizzleProcessor::processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // follows the block's own decision, so the dry copy is delayed exactly when the wet path was
    if (gritRunsThisBlock && gritModule.isEnabled())
        gritModule.processDryPath (input, output, numSamples, numInputChannels, numOutputChannels);
}
