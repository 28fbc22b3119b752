/*
 * Shapes transients with one shaper per channel, both sharing one attack amount. The constructor
 * tunes both shapers alike. setShaperAmount stores the amount and passes it on. process reads it
 * once per block and runs either a paired path or one shaper per channel.
 */
#include "MorvekPunchProcessor.h"

MorvekPunchProcessor::MorvekPunchProcessor()
{
    // Both shapers get the same coefficients and a zero amount, so left and right respond alike
    // until an amount arrives.
    for (auto& shaper : shapers)
    {
        shaper.setSaturate (false);
        shaper.setFastCoefficient (0.8991f);
        shaper.setSlowCoefficient (0.9991f);
        shaper.setDrive (1.0f);
        shaper.setAmount (0.0f);
    }
}

void MorvekPunchProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    for (auto& shaper : shapers)
        shaper.prepare (spec);
}

void MorvekPunchProcessor::setShaperAmount (float newAmount) noexcept
{
    shaperAmount.store (newAmount, std::memory_order_relaxed);

    for (auto& shaper : shapers)
        shaper.setAmount (newAmount);
}

void MorvekPunchProcessor::process (float** input, float** output, int numSamples, int, int numOutputChannels)
{
    const int channels = juce::jmin (numOutputChannels, maxChannels);

    // both channels take the amount from one read, so a change landing between the two
    // shapers cannot leave left and right shaped differently for a block
    const float amount = getShaperAmount();

    auto& left = shapers[0];
    auto& right = shapers[1];

    if (channels == 2 && numSamples <= getMaximumBlockSize())
    {
        left.setAmount (amount);
        right.setAmount (amount);

        // The paired call needs both shapers to run plainly without saturation and the block to
        // fit every prepared size; a larger block or a single channel goes through the loop below.
        if (left.runsPlainly() && right.runsPlainly() && ! left.getSaturate() && ! right.getSaturate()
            && numSamples <= left.getMaximumBlockSize() && numSamples <= right.getMaximumBlockSize())
        {
            QBX::TransientShaperModelAProcessor::processPair (left, right, output[0], output[1], numSamples);
            return;
        }
    }

    for (int c = 0; c < channels; ++c)
    {
        auto& shaper = shapers[(size_t) c];
        shaper.setAmount (amount);
        // Offsetting the pointer arrays by c hands each shaper its own channel as a one-channel
        // block.
        shaper.processWithEnableRamp (input + c, output + c, numSamples, 1, 1);
    }
}
