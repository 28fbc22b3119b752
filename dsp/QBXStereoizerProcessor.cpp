#include "QBXStereoizerProcessor.h"

namespace
{
    constexpr int designRate = 44100;
}

QBXStereoizerProcessor::QBXStereoizerProcessor()
{
    sideDelay.setDelay ((int) (designRate * 8.5 / 1000.0));

    for (size_t k = 0; k < allPass.size(); ++k)
        allPass[k].design (allPassFrequencies[k], 1.0, 1.0, CookbookBiquad::allPass, designRate);

    sideHighPass.design (200.0, 1.0, 1.0, CookbookBiquad::highPass, designRate);
    sideHighPass.setFrequency (std::min (210.0, 0.49 * designRate));

    sideLowPass.setFrequency (12000.0);
    gainSmoother.setFrequency (20.0);
}

void QBXStereoizerProcessor::prepareToPlay (double newSampleRate, int newMaximumBlockSize)
{
    QBXProcessorBase::prepareToPlay (newSampleRate, newMaximumBlockSize);
    widthRamp.reset ((int) std::floor (0.05 * newSampleRate));
}

void QBXStereoizerProcessor::reset()
{
    sideDelay.clear();
    sideLowPass.clear();
    sideHighPass.setState (0.0);
    for (auto& section : allPass)
        section.setState (0.0);
}

void QBXStereoizerProcessor::process (float**, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    const float w0 = getWidth();
    widthRamp.setTargetValue (w0);

    if (w0 == 0.0f || numSamples <= 0 || numOutputChannels <= 0)
        return;

    // the right channel is only read when it exists, whatever the caller claims the source was
    const bool stereoSource = numInputChannels == 2 && numOutputChannels >= 2;

    // the gain glides towards a fixed target; once a step leaves it where it was, every later
    // step would too, so the rest of the block reuses it
    double gain = 0.0;
    bool gainSettled = false;

    for (int i = 0; i < numSamples; ++i)
    {
        const float left = output[0][i];
        const float right = stereoSource ? output[1][i] : left;

        double v = stereoSource ? -sideDelay.processSample (left + right) * 0.5 * sideDelayGain
                                : -sideDelay.processSample (left) * sideDelayGain;

        for (auto& section : allPass)
            v = section.processSample (v);

        v = sideLowPass.processSample (v);
        v = sideHighPass.processSample (v);

        const float w = widthRamp.getNextValue();
        double newLeft = left, newRight = right;

        if (w > 0.0f)
        {
            // the width only moves while it glides, so the power is worked out only then
            if (w != shapedWidth)
            {
                shapedWidth = w;
                widthShape = std::pow (w / 100.0f, 1.5f);
            }

            const float p = widthShape;
            const double s = p * sideGain * v;
            if (! gainSettled)
            {
                const double before = gainSmoother.getState();
                gain = gainSmoother.processSample (gainTarget);
                gainSettled = gainSmoother.getState() == before;
            }

            const double g = gain;
            newLeft = (left + s) * g;
            newRight = (right - s) * g;
        }

        if (numOutputChannels == 1)
        {
            output[0][i] = (float) (newLeft + newRight);
        }
        else
        {
            output[0][i] = (float) newLeft;
            output[1][i] = (float) newRight;
        }
    }
}
