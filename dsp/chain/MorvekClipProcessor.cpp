/*
 * Wraps a classic clipper as the "Clip" stage. The constructor sets hard mode and the 0.99
 * ceiling. Each setter stores its value in an atomic and passes it straight on to the clipper.
 * prepare and process forward to the clipper as well.
 */
#include "MorvekClipProcessor.h"

MorvekClipProcessor::MorvekClipProcessor()
{
    clipper.setMode (QBX::ClassicClipProcessor::hard);
    clipper.setCeiling (ceiling);
    setDriveDecibels (0.0f);
}

void MorvekClipProcessor::setDriveDecibels (float decibels) noexcept
{
    driveDecibels.store (decibels, std::memory_order_relaxed);
    clipper.setGainDecibels (decibels);
}

void MorvekClipProcessor::setMode (int newMode) noexcept
{
    mode.store (newMode, std::memory_order_relaxed);
    clipper.setMode (newMode);
}

void MorvekClipProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    clipper.prepare (spec);
}

void MorvekClipProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    clipper.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
}

void MorvekClipProcessor::processDryPath (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // The dry copy is delayed only while the clipper is enabled; otherwise it passes through
    // unchanged.
    if (clipper.isEnabled())
        clipper.processDryPath (input, output, numSamples, numInputChannels, numOutputChannels);
}
