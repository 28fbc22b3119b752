/*
 * Runs the "Boost" stage once per block from settings that other threads publish. process first
 * re-derives the kick gains, the resonant amount and the band threshold when the amount changed.
 * It then moves a linear glide towards the frequency the position maps to in the current mode. The
 * filters are rebuilt only when the frequency reached differs from the one last built, or just the
 * kick filters when only the gains changed. The mode then chooses one filter path, and outputGain
 * runs after every mode.
 */
#include "MorvekBoostProcessor.h"

MorvekBoostProcessor::MorvekBoostProcessor()
{
    dynamicBand.setFrequency (270.0f);
    dynamicBand.setQ (0.8f);
    dynamicBand.updateFilters();
    dynamicBand.setOffsetDb (0.0f);
    dynamicBand.setAttackMs (0.1f);
    dynamicBand.setReleaseMs (40.0f);

    // the amount sets the kick gains, the resonant boost and the band's threshold and range
    takeUpAmount (0.0f);

    // The glide starts at 17 Hz, and appliedFrequency stays at -1 until prepare builds the filters
    // at the mapped frequency.
    frequencyGlide.setCurrentAndTargetValue (lowestFrequency);
}

float MorvekBoostProcessor::frequencyFor (float position, int m) noexcept
{
    // Linear map: position 50 gives 50 * 1029 / 100 + 17 = 531.5 Hz outside "Reso" and 50 * 283 /
    // 100 + 17 = 158.5 Hz in "Reso".
    return position * frequencySpan (m) / 100.0f + lowestFrequency;
}

float MorvekBoostProcessor::positionFor (float hz, int m) noexcept
{
    // Exact inverse of frequencyFor: 300 Hz in "Reso" gives 283 * 100 / 283 = 100.
    return (hz - lowestFrequency) * 100.0f / frequencySpan (m);
}

void MorvekBoostProcessor::takeUpAmount (float x)
{
    appliedAmount = x;
    // At x = 0 all four gains are 0 dB, so the kick filters are flat; at x = 100 they are +5.75,
    // -3.45, +9 and -7.5 dB.
    kick1LowGain = QBX::decibelsToGain (5.75f * x / 100.0f);
    kick1HighGain = QBX::decibelsToGain (-3.45f * x / 100.0f);
    kick2LowGain = QBX::decibelsToGain (9.0f * x / 100.0f);
    kick2HighGain = QBX::decibelsToGain (-7.5f * x / 100.0f);
    resonant.setAmount (x);
    // The threshold falls from -16 dB at amount 0 to -25 dB at 100, while the range grows from 0
    // to 20 dB.
    dynamicBand.setThresholdDb (-16.0f - 9.0f * x / 100.0f);
    dynamicBand.setRangeDb (20.0f * x / 100.0f);
}

void MorvekBoostProcessor::updateFilters()
{
    using Designs = juce::QBXStereoFilterProcessor;
    const float f = currentFrequency;

    // Each design bakes in the cached gains and the current sampleRate, so it needs a takeUpAmount
    // or a prepare before it.
    kick1LowShelf.setCoefficients (Designs::makeLowShelf (sampleRate, f, 0.707f, kick1LowGain));
    kick1HighShelf.setCoefficients (Designs::makeLowShelf (sampleRate, 3.2f * f, 0.707f, kick1HighGain));
    kick2LowPeak.setCoefficients (Designs::makePeakFilter (sampleRate, f, 0.79f, kick2LowGain));
    kick2HighPeak.setCoefficients (Designs::makePeakFilter (sampleRate, 2.0f * f, 1.01f, kick2HighGain));
}

void MorvekBoostProcessor::rebuildAtFrequency (float hz)
{
    // Setting appliedFrequency here as well makes process see no change until the glide moves
    // again.
    currentFrequency = hz;
    appliedFrequency = hz;
    dynamicBand.setFrequency (hz);
    dynamicBand.updateFilters();
    resonant.setFrequency (hz);
    resonant.updateFilters();
    updateFilters();
}

void MorvekBoostProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareToPlay (spec.sampleRate, (int) spec.maximumBlockSize);

    // settings made before this point take effect at once, as a running glide ends here
    takeUpAmount (getAmount());
    glideLength = juce::rampLengthInSamples (0.005f, spec.sampleRate);
    // The glide is placed straight on the mapped frequency, so no glide runs from the old value
    // after prepare.
    frequencyGlide.setCurrentAndTargetValue (frequencyFor (getFrequencyValue(), getMode()));
    frequencyGlide.reset (glideLength);

    dynamicBand.setFrequency (frequencyGlide.getCurrentValue());
    dynamicBand.prepare (spec);
    for (auto* filter : { &kick1LowShelf, &kick1HighShelf, &kick2LowPeak, &kick2HighPeak })
        filter->prepare (spec);
    resonant.setFrequency (frequencyGlide.getCurrentValue());
    resonant.prepare (spec);
    outputGain.prepare (spec);

    // This runs after every prepare above so the designs use the new sample rate.
    rebuildAtFrequency (frequencyGlide.getCurrentValue());
}

void MorvekBoostProcessor::process (float** input, float** output, int numSamples, int numInputChannels, int numOutputChannels)
{
    const int m = getMode();
    bool kickFiltersStale = false;

    // An exact comparison, so any change to the amount triggers a redesign of the kick filters.
    if (const float x = getAmount(); x != appliedAmount)
    {
        takeUpAmount (x);
        kickFiltersStale = true;
    }

    // The target is set on every block, so a change of mode alone also moves the frequency,
    // because the span depends on the mode.
    frequencyGlide.setTargetValue (frequencyFor (getFrequencyValue(), m));

    // one step per sample, each adding the step size, so the glide lands where a
    // per-sample glide would (a single multiplied jump rounds differently)
    for (int i = 0; i < numSamples && frequencyGlide.isSmoothing(); ++i)
        frequencyGlide.getNextValue();

    currentFrequency = frequencyGlide.getCurrentValue();

    // rebuildAtFrequency already calls updateFilters, so stale kick gains are covered by either
    // branch.
    if (currentFrequency != appliedFrequency)
        rebuildAtFrequency (currentFrequency);
    else if (kickFiltersStale)
        updateFilters();

    auto run = [&] (juce::QBXProcessorBase& module)
    {
        module.processWithEnableRamp (input, output, numSamples, numInputChannels, numOutputChannels);
    };

    // a pair of shelves or peaks runs sample by sample through both, unless one is crossfading
    auto runPair = [&] (juce::QBXStereoFilterProcessor& first, juce::QBXStereoFilterProcessor& second)
    {
        // The fused series path needs both filters without an enable ramp and a block no longer
        // than either filter was prepared for.
        if (first.runsPlainly() && second.runsPlainly() && numSamples <= first.getMaximumBlockSize()
            && numSamples <= second.getMaximumBlockSize())
        {
            juce::QBXStereoFilterProcessor* pair[] = { &first, &second };
            juce::QBXStereoFilterProcessor::processInSeries (pair, 2, output,
                                                             juce::jmin (numOutputChannels, juce::QBXStereoFilterProcessor::numFilters),
                                                             numSamples);
            return;
        }

        run (first);
        run (second);
    };

    switch (m)
    {
        case kick1:  runPair (kick1LowShelf, kick1HighShelf); break;
        case kick2:  runPair (kick2LowPeak, kick2HighPeak);  break;
        case reso:   run (resonant); break;
        case snare:  run (dynamicBand); break;
        // An unknown mode runs no filter, but the output gain below still runs.
        default:     break;
    }

    run (outputGain);
}
