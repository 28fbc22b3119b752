/*
 * Keeps a circular history of the latest samples for each channel, so that a block can be swapped
 * for the same audio delaySamples older. push only records the block, while delay records and
 * reads back in one pass. Both advance one shared writePosition by the block length, so the calls
 * must follow the stream in order for the history to stay continuous.
 */
#include "BypassDelay.h"

#include <algorithm>

void BypassDelay::prepare (int numChannels, int maximumDelay)
{
    // The length is maximumDelay + 1 because a delay of d reads d slots behind the slot just
    // written. For example, maximumDelay 64 gives 65 slots.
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

    for (int c = 0; c < usedChannels; ++c)
    {
        auto* line = history.getWritePointer (c);
        int write = writePosition;

        // in runs up to the end of the line, then on from its start
        for (int done = 0; done < numSamples;)
        {
            // A run stops at the end of the line. For example, with length 65, write 60 and 10
            // samples, it copies 5 samples and then 5 more from slot 0.
            const int run = juce::jmin (numSamples - done, length - write);
            std::copy (channels[c] + done, channels[c] + done + run, line + write);
            done += run;
            write += run;
            if (write == length)
                write = 0;
        }
    }

    writePosition = (int) ((writePosition + (juce::int64) numSamples) % length);
}

void BypassDelay::delay (float* const* channels, int numChannels, int numSamples, int delaySamples)
{
    const int length = history.getNumSamples();
    const int usedChannels = juce::jmin (numChannels, history.getNumChannels());
    delaySamples = juce::jlimit (0, length - 1, delaySamples);

    // each sample goes in before the one delaySamples older comes out, so a delay of 0 passes it
    for (int c = 0; c < usedChannels; ++c)
    {
        auto* line = history.getWritePointer (c);
        int write = writePosition;
        // Reading starts delaySamples behind the write slot. Adding length keeps the left operand
        // of the modulo non-negative.
        int read = (writePosition - delaySamples + length) % length;

        for (int i = 0; i < numSamples; ++i)
        {
            line[write] = channels[c][i];
            channels[c][i] = line[read];
            if (++write == length)
                write = 0;
            if (++read == length)
                read = 0;
        }
    }

    writePosition = (int) ((writePosition + (juce::int64) numSamples) % length);
}
