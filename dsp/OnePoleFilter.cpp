/*
 * Computes and keeps the coefficients of a one-pole low-pass whenever its frequency or rate
 * changes, while the per-sample step lives inline in the header. setSampleRate and init clear the
 * state, but setFrequency keeps it.
 */
#include "OnePoleFilter.h"
#include "FilterFrequencyLimit.h"
#include "Subnormal.h"

#include <cmath>

OnePoleFilter::OnePoleFilter (double newFrequency)
    : frequency (newFrequency)
{
    updateCoefficients();
}

void OnePoleFilter::updateCoefficients()
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    const double rate = (double) sampleRate;
    // The frequency is limited below Nyquist first; b is the share of the new input, so higher
    // cut-offs follow faster.
    b = 1.0 - std::exp (-twoPi * QBX::limitBelowNyquist (frequency, rate) / rate);
    // a = 1 - b gives unity gain at DC.
    a = 1.0 - b;
}

void OnePoleFilter::setFrequency (double newFrequency)
{
    frequency = newFrequency;
    updateCoefficients();
}

void OnePoleFilter::setSampleRate (int newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficients();
    // Old state would be wrong at the new timing, so it is cleared.
    state = 0.0;
}

void OnePoleFilter::init (double newFrequency, int newSampleRate)
{
    sampleRate = newSampleRate;
    frequency = newFrequency;
    updateCoefficients();
    state = 0.0;
}

