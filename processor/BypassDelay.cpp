#include "BypassDelay.h"

void BypassDelay::prepare (int numChannels, int maximumDelay)
{
    history.setSize (juce::jmax (1, numChannels), juce::jmax (0, maximumDelay) + 1, false, true, true);
    reset();
}

void BypassDelay::reset()
{
    history.clear();
    writePosition = 0;
}

void BypassDelay::push (float* const* channels, int numChannels, int numSamples)
{
    const int length = history.getNumSamples();
    const int usedChannels = juce::jmin (numChannels, history.getNumChannels());

    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < usedChannels; ++c)
            history.setSample (c, writePosition, channels[c][i]);

        writePosition = (writePosition + 1) % length;
    }
}

void BypassDelay::delay (float* const* channels, int numChannels, int numSamples, int delaySamples)
{
    const int length = history.getNumSamples();
    const int usedChannels = juce::jmin (numChannels, history.getNumChannels());
    delaySamples = juce::jlimit (0, length - 1, delaySamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const int readPosition = (writePosition - delaySamples + length) % length;

        for (int c = 0; c < usedChannels; ++c)
        {
            history.setSample (c, writePosition, channels[c][i]);
            channels[c][i] = history.getSample (c, readPosition);
        }

        writePosition = (writePosition + 1) % length;
    }
}
