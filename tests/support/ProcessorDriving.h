#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

/** A whole processor driven the way a host drives it: a layout, prepareToPlay, processBlock,
    and parameters set through their normalised interface. */
namespace ProcessorDriving
{
    inline juce::AudioProcessor::BusesLayout layout (juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    }

    /** Fails the test where the layout is refused. */
    inline void prepare (juce::AudioProcessor& p, juce::AudioChannelSet in, juce::AudioChannelSet out,
                         double rate = 44100.0, int block = 512)
    {
        ASSERT_TRUE (p.setBusesLayout (layout (in, out)));
        p.prepareToPlay (rate, block);
    }

    inline void process (juce::AudioProcessor& p, juce::AudioBuffer<float>& b)
    {
        juce::MidiBuffer midi;
        p.processBlock (b, midi);
    }

    /** The same audio as one processBlock call over b, given in calls of pieceLength samples. */
    inline void processInPieces (juce::AudioProcessor& p, juce::AudioBuffer<float>& b, int pieceLength)
    {
        for (int start = 0; start < b.getNumSamples(); start += pieceLength)
        {
            juce::AudioBuffer<float> piece (b.getArrayOfWritePointers(), b.getNumChannels(), start,
                                            juce::jmin (pieceLength, b.getNumSamples() - start));
            process (p, piece);
        }
    }

    /** Sets a parameter, found by its ID, to a value in its own units. */
    inline void setParameter (juce::AudioProcessor& p, const juce::String& id, float value)
    {
        for (auto* parameter : p.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == id)
            {
                ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
                return;
            }

        ADD_FAILURE() << "no parameter with the ID " << id;
    }
}
