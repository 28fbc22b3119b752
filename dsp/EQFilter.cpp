/*
 * Runs a smoothed EQ band on a Biquad. Targets posted as atomics from any thread are passed to
 * three SmoothedValues at each block, and while any of them moves, every sample is redesigned
 * through the coefficient function before it is filtered. The designs use single-precision Padé
 * approximants of sin, cos and tan, and writeCoefficients drops any non-finite set. A toggle
 * request crossfades between dry and filtered signal over one block, and the filter is prepared
 * again when switching on and after switching off.
 */
#include "EQFilter.h"

#include <cmath>

namespace juce
{

// Odd in w and exactly 0 at w = 0; the designs pass it the angle from angleOf.
float padeSin (float w) noexcept
{
    const auto w2 = w * w;
    return w * (1.151134e10f + w2 * (-1.6406359e9f + w2 * (52785430.0f + w2 * -479249.0f)))
             / (1.151134e10f + w2 * (2.779207e8f + w2 * (3177720.0f + w2 * 18361.0f)));
}

float padeCos (float w) noexcept
{
    const auto w2 = w * w;
    return (39251520.0f + w2 * (-1.84716e7f + w2 * (1075032.0f + w2 * -14615.0f)))
         / (39251520.0f + w2 * (1154160.0f + w2 * (16632.0f + w2 * 127.0f)));
}

// Odd in x and 0 at x = 0, so a design at 0 Hz divides by 0, and writeCoefficients then rejects
// the result.
float padeTan (float x) noexcept
{
    const auto x2 = x * x;
    return x * (135135.0f + x2 * (-17325.0f + x2 * (378.0f - x2)))
             / (135135.0f + x2 * (-62370.0f + x2 * (3150.0f + x2 * -28.0f)));
}

EQFilter::EQFilter()
{
    for (auto* smoother : { &frequencySmoother, &qSmoother, &gainSmoother })
    {
        smoother->reset (smoothingSteps);
        smoother->setCurrentAndTargetValue (0.0f);
    }

    coefficientFunction = makeCoefficientFunction (Design::peak);
}

void EQFilter::prepare (double newSampleRate)
{
    Biquad::prepare (newSampleRate);

    // The smoothers are landed on the targets posted so far, so a prepared filter starts at its
    // settings with no ramp.
    takeUpTargets();
    for (auto* smoother : { &frequencySmoother, &qSmoother, &gainSmoother })
        smoother->skip (smoothingSteps);

    // This design still uses the previous designSampleRate, which is 48000 before the first
    // prepare; the new rate is stored only afterwards.
    designWithCurrentValues();

    // Rates of 0, below 0, NaN or infinite are not taken.
    if (newSampleRate > 0.0 && std::isfinite (newSampleRate))
        designSampleRate = (float) newSampleRate;
}

void EQFilter::process (float* samples, int numSamples)
{
    takeUpTargets();

    const bool isOn = active.load (std::memory_order_relaxed);
    // exchange clears the request, so one requestToggle switches the filter exactly once.
    const bool toggle = toggleRequested.exchange (false, std::memory_order_relaxed);

    if (! toggle)
    {
        if (isOn)
            for (int i = 0; i < numSamples; ++i)
                samples[i] = filterSample (samples[i]);
        return;
    }

    const auto n = (float) numSamples;

    if (! isOn)
    {
        // Switching on starts from cleared state and landed smoothers. The filtered share rises as
        // i / n, so a block of 4 gives 0, 0.25, 0.5 and 0.75, and the next block is fully
        // filtered.
        prepare (designSampleRate);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i];
            const auto wet = (float) i / n;
            samples[i] = wet * filterSample (x) + (1.0f - wet) * x;
        }
        active.store (true, std::memory_order_relaxed);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i];
            const auto dry = (float) i / n;
            // Switching off, the filtered share falls from 1 to 1 / n; prepare then clears the
            // state so the next switch-on starts empty.
            samples[i] = dry * x + (1.0f - dry) * filterSample (x);
        }
        active.store (false, std::memory_order_relaxed);
        prepare (designSampleRate);
    }
}

void EQFilter::takeUpTargets() noexcept
{
    frequencySmoother.setTargetValue (frequencyTarget.load (std::memory_order_relaxed));
    qSmoother.setTargetValue (qTarget.load (std::memory_order_relaxed));
    gainSmoother.setTargetValue (gainTarget.load (std::memory_order_relaxed));
}

float EQFilter::filterSample (float x)
{
    // Redesigning happens only while a smoother moves; all three advance together so they stay in
    // step.
    if (frequencySmoother.isSmoothing() || qSmoother.isSmoothing() || gainSmoother.isSmoothing())
    {
        frequencySmoother.getNextValue();
        qSmoother.getNextValue();
        gainSmoother.getNextValue();
        designWithCurrentValues();
    }

    return processSample (x);
}

void EQFilter::designWithCurrentValues()
{
    coefficientFunction (frequencySmoother.getCurrentValue(), qSmoother.getCurrentValue(), gainSmoother.getCurrentValue());
}

EQFilter::CoefficientFunction EQFilter::makeCoefficientFunction (Design design)
{
    switch (design)
    {
        // Each returned function captures this, so it designs only this filter.
        case Design::notch:     return [this] (float f, float q, float) { setNotch (f, q); };
        case Design::lowShelf:  return [this] (float f, float q, float g) { setLowShelf (f, q, g); };
        case Design::highShelf: return [this] (float f, float q, float g) { setHighShelf (f, q, g); };
        case Design::lowPass:   return [this] (float f, float q, float) { setLowPass (f, q); };
        case Design::highPass:  return [this] (float f, float q, float) { setHighPass (f, q); };
        // Peak and any value outside the listed cases fall through to the peak function below.
        case Design::peak:      break;
    }
    return [this] (float f, float q, float g) { setPeak (f, q, g); };
}

float EQFilter::angleOf (float frequency) const noexcept
{
    // ω = 2π f / fs, so 1000 Hz at 48000 Hz gives about 0.1309.
    return frequency * 6.2831855f / designSampleRate;
}

void EQFilter::writeCoefficients (float b0, float b1, float b2, float a1, float a2) noexcept
{
    if (! (std::isfinite (b0) && std::isfinite (b1) && std::isfinite (b2) && std::isfinite (a1) && std::isfinite (a2)))
        return;

    bCoefficients = { b0, b1, b2 };
    aCoefficients[1] = a1;
    aCoefficients[2] = a2;
}

void EQFilter::setPeak (float frequency, float q, float gain)
{
    // Bilinear peak with k = 1 / tan(ω / 2) and e = k / q. A boost scales the numerator term by
    // the gain, a cut divides the denominator term by it, and gain 1 leaves b equal to a. Gain 0
    // makes den infinite and a2 NaN, so the old coefficients stay.
    const auto k = 1.0f / padeTan (angleOf (frequency) * 0.5f);
    const auto k2 = k * k;
    const auto e = k / q;
    auto num = e, den = e;
    if (gain > 1.0f)
        num = e * gain;
    if (gain < 1.0f)
        den = e / gain;
    const auto h = den + k2 + 1.0f;
    const auto b1 = 2.0f * (1.0f - k2) / h;
    writeCoefficients ((num + k2 + 1.0f) / h, b1, (k2 - num + 1.0f) / h, b1, (k2 - den + 1.0f) / h);
}

void EQFilter::setNotch (float frequency, float q)
{
    const auto w = angleOf (frequency);
    // A q of 0 makes alpha infinite and a2 NaN, which writeCoefficients rejects.
    const auto alpha = padeSin (w) / (2.0f * q);
    const auto c = 1.0f + alpha;
    const auto b1 = -2.0f * padeCos (w) / c;
    writeCoefficients (1.0f / c, b1, 1.0f / c, b1, (1.0f - alpha) / c);
}

void EQFilter::setLowShelf (float frequency, float q, float gain)
{
    const auto w = angleOf (frequency);
    const auto cw = padeCos (w);
    const auto A = std::sqrt (gain);
    // s is twice sqrt(A) times the cookbook alpha, sin(ω) / (2 q); t is a0, and every coefficient
    // is divided by it.
    const auto s = std::sqrt (A) * padeSin (w) / q;
    const auto t = (A + 1.0f) + (A - 1.0f) * cw + s;
    writeCoefficients (A * ((A + 1.0f) - (A - 1.0f) * cw + s) / t,
                       2.0f * A * ((A - 1.0f) - (A + 1.0f) * cw) / t,
                       A * ((A + 1.0f) - (A - 1.0f) * cw - s) / t,
                       -2.0f * ((A + 1.0f) * cw + (A - 1.0f)) / t,
                       ((A + 1.0f) + (A - 1.0f) * cw - s) / t);
}

void EQFilter::setHighShelf (float frequency, float q, float gain)
{
    const auto w = angleOf (frequency);
    const auto cw = padeCos (w);
    const auto A = std::sqrt (gain);
    const auto s = std::sqrt (A) * padeSin (w) / q;
    const auto t = (A + 1.0f) - (A - 1.0f) * cw + s;
    writeCoefficients (A * ((A + 1.0f) + (A - 1.0f) * cw + s) / t,
                       -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cw) / t,
                       A * ((A + 1.0f) + (A - 1.0f) * cw - s) / t,
                       2.0f * ((A - 1.0f) - (A + 1.0f) * cw) / t,
                       ((A + 1.0f) - (A - 1.0f) * cw - s) / t);
}

void EQFilter::setLowPass (float frequency, float q)
{
    const auto k = 1.0f / padeTan (angleOf (frequency) * 0.5f);
    const auto k2 = k * k;
    const auto d = k / q + k2 + 1.0f;
    // b0 + b1 + b2 and 1 + a1 + a2 both equal 4 / d, so the gain at 0 Hz is exactly 1.
    writeCoefficients (1.0f / d, 2.0f / d, 1.0f / d, 2.0f * (1.0f - k2) / d, (k2 - k / q + 1.0f) / d);
}

void EQFilter::setHighPass (float frequency, float q)
{
    const auto k = 1.0f / padeTan (angleOf (frequency) * 0.5f);
    const auto k2 = k * k;
    const auto e = k / q + k2 + 1.0f;
    // At half the rate, b0 - b1 + b2 and 1 - a1 + a2 both equal 4 k² / e, so the gain there is 1.
    writeCoefficients (k2 / e, -2.0f * k2 / e, k2 / e, 2.0f * (1.0f - k2) / e, (k2 - k / q + 1.0f) / e);
}

void setPeak (EQFilter& filter, float frequency, float q, float gain)      { filter.setPeak (frequency, q, gain); }
void setNotch (EQFilter& filter, float frequency, float q)                 { filter.setNotch (frequency, q); }
void setLowShelf (EQFilter& filter, float frequency, float q, float gain)  { filter.setLowShelf (frequency, q, gain); }
void setHighShelf (EQFilter& filter, float frequency, float q, float gain) { filter.setHighShelf (frequency, q, gain); }
void setLowPass (EQFilter& filter, float frequency, float q)               { filter.setLowPass (frequency, q); }
void setHighPass (EQFilter& filter, float frequency, float q)              { filter.setHighPass (frequency, q); }

} // namespace juce
