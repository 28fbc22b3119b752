/*
 * Changes stereo width in one of four modes, which setWidth picks from the width value and the
 * magnitude. Setters store atomics and publish the mode last. process reads the mode once per
 * block. To widen, it splits each channel at a low-pass crossover, widens only the upper band and
 * adds the bands back. updateCrossover publishes the crossover frequency, and the thread running
 * process redesigns the filter when that frequency differs from the installed one.
 */
#include "MorvekWidthProcessor.h"
#include "../FilterFrequencyLimit.h"

MorvekWidthProcessor::MorvekWidthProcessor()
    : lows (maxChannels, maximumBlockSize), highs (maxChannels, maximumBlockSize)
{
    // Width 50 selects the unchanged mode. The crossover is installed here and again in prepare,
    // which uses the prepared sample rate.
    setWidth (50.0f, 1.0f);
    updateCrossover();
    installCrossover (getCrossoverFrequency());
}

void MorvekWidthProcessor::setWidth (float a, float m)
{
    width.store (a, std::memory_order_relaxed);
    magnitude.store (m, std::memory_order_relaxed);

    // the mode is published last, so a block that sees it also sees the setting it runs with
    if (a == 0.0f && m == 1.0f)
    {
        mode.store (mono, std::memory_order_release);
    }
    else if (a == 50.0f)
    {
        mode.store (unchanged, std::memory_order_release);
    }
    else if (a > 50.0f)
    {
        // For example, width 75 at magnitude 1 gives (75 - 50) * 2 = 50, and width 100 gives 100.
        stereoizer.setWidth (((a - 50.0f) * 100.0f / 50.0f + 0.0f) * m);
        mode.store (widen, std::memory_order_release);
    }
    else if (a < 50.0f)
    {
        // For example, width 25 at magnitude 1 gives 1 - 25 * 2 / 100 = 0.5; width 0 below full
        // magnitude also lands here rather than in mono.
        narrower.setFactor (1.0f - ((a - 0.0f) * 100.0f / 50.0f + 0.0f) * m / 100.0f);
        mode.store (narrow, std::memory_order_release);
    }
}

void MorvekWidthProcessor::updateCrossover() noexcept
{
    crossoverFrequency.store (useHighPass.load (std::memory_order_relaxed) ? highPassFrequency.load (std::memory_order_relaxed)
                                                                          : 60.0f,
                              std::memory_order_relaxed);
}

void MorvekWidthProcessor::installCrossover (float hz)
{
    const auto coefficients = juce::IIRCoefficients::makeLowPass (sampleRate, QBX::limitBelowNyquist (hz, sampleRate),
                                                                  (double) 0.707f);
    crossover.setCoefficients (coefficients);

    // The requested frequency is remembered rather than the Nyquist-limited one, so process
    // compares like with like and does not redesign the filter every block.
    installedCrossover = hz;
}

void MorvekWidthProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    stereoizer.prepare (spec);
    narrower.prepare (spec);

    const int size = juce::jmax (1, (int) spec.maximumBlockSize);
    lows.setSize (maxChannels, size, false, false, true);
    highs.setSize (maxChannels, size, false, false, true);

    installCrossover (getCrossoverFrequency());
}

void MorvekWidthProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    // With fewer than two outputs the stage returns without writing, so in the chain's in-place
    // call the channel passes through.
    if (numOutputChannels < 2)
        return;

    if (const float wanted = getCrossoverFrequency(); wanted != installedCrossover)
        installCrossover (wanted);

    const int channels = maxChannels;
    // The count is clamped to the scratch buffers sized in prepare, because the mono and widen
    // paths write into them.
    numSamples = juce::jmin (numSamples, lows.getNumSamples());

    switch (getMode())
    {
        case narrow:
            narrower.processWithEnableRamp (input, output, numSamples, numInputChannels, channels);
            break;

        case mono:
        {
            auto* sum = lows.getWritePointer (0);
            juce::FloatVectorOperations::clear (sum, numSamples);
            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::add (sum, input[c], numSamples);
            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::multiply (output[c], sum, 0.5f, numSamples);
            break;
        }

        case widen:
        {
            std::array<float*, maxChannels> highChannels {};

            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::copy (lows.getWritePointer (c), input[c], numSamples);

            crossover.processSamples (lows.getWritePointer (0), lows.getWritePointer (1), numSamples);

            for (int c = 0; c < channels; ++c)
            {
                highChannels[(size_t) c] = highs.getWritePointer (c);
                // The high band is the input minus its low-passed copy, so the bands add back to
                // the exact input whenever the stereoizer leaves them alone.
                juce::FloatVectorOperations::subtract (highChannels[(size_t) c], input[c], lows.getReadPointer (c), numSamples);
            }

            stereoizer.processWithEnableRamp (highChannels.data(), highChannels.data(), numSamples, numInputChannels, channels);

            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::add (output[c], lows.getReadPointer (c), highChannels[(size_t) c], numSamples);
            break;
        }

        default:
            break;
    }
}
