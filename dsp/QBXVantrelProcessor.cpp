#include "QBXVantrelProcessor.h"

namespace QBX
{

QBXVantrelProcessor::QBXVantrelProcessor()
{
    generator.setModulationSource (ErosionGenerator::bandPassedNoise);
    generator.setModulationFilter (5000.0f, 2.2416668f);
    generator.setFilterPlacement (ErosionGenerator::onOutput);
    generator.setModulationGain (1.0f);
    generator.setLowPassFrequency (10000.0f);
    generator.setHighPassFrequency (20.0f);
    generator.setAddDry (true);
    generator.setProcessMode (ErosionGenerator::modulatedDelay);
    generator.setDelayDepthSeconds (0.05f);
    generator.setWet (0.0f);

    downsampleFactor.store ((int) reductionRange.convertFrom0to1 (0.0f), std::memory_order_relaxed);
}

void QBXVantrelProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    QBXProcessorBase::prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);
    generator.prepare (spec);
}

void QBXVantrelProcessor::reset()
{
    generator.reset();
}

void QBXVantrelProcessor::process (float**, float** output, int numSamples, int, int numOutputChannels)
{
    const float step = 1.0f / std::pow (2.0f, getBitDepth());
    const int factor = getDownsampleFactor();
    const float share = getMix();

    // fmodf is slow for a tiny step. When the step is a power of two, every finite value at
    // least 2^23 steps from zero is already a whole number of steps, so it is left exactly
    // as the full formula would leave it without asking fmodf.
    int exponent = 0;
    const bool powerOfTwoStep = std::frexp (step, &exponent) == 0.5f;
    const float exactAbove = powerOfTwoStep ? step * 8388608.0f : std::numeric_limits<float>::infinity();

    for (int ch = 0; ch < numOutputChannels; ++ch)
    {
        float* x = output[ch];

        // j's place in its hold group (j % factor), counted along rather than divided out
        int place = 0;

        for (int j = 0; j < numSamples; ++j, place = (place + 1 == factor ? 0 : place + 1))
        {
            const float a = x[j];
            float d;

            if (factor > 1 && place != 0)
            {
                // held: the group's first sample, already finished
                d = x[j - place];
            }
            else
            {
                const float magnitude = std::abs (a);
                d = (magnitude >= exactAbove && magnitude < std::numeric_limits<float>::infinity())
                        ? a : a - std::fmod (a, step);
            }

            x[j] = (1.0f - share) * a + share * d;
        }
    }
}

} // namespace QBX
