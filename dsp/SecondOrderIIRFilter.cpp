/*
 * Keeps a filter's 48 kHz coefficients and its analog prototype, and on prepare maps the prototype
 * to the new rate by a prewarped bilinear transform.
 */
#include "SecondOrderIIRFilter.h"

#include <algorithm>
#include <cmath>

SecondOrderIIRFilter::SecondOrderIIRFilter (const Coefficients& coefficientsAt48k, double centreFrequency, double qToUse,
                                            double s2, double s1, double s0)
    : designCoefficients (coefficientsAt48k),
      coefficients (coefficientsAt48k),
      q (qToUse),
      numeratorS2 (s2), numeratorS1 (s1), numeratorS0 (s0),
      angleAt48k (3.141592653589793 * centreFrequency / designRate)
{
}

void SecondOrderIIRFilter::prepare (double sampleRate, int newNumChannels)
{
    numChannels = std::max (0, newNumChannels);
    state1.assign ((std::size_t) numChannels, 0.0);
    state2.assign ((std::size_t) numChannels, 0.0);

    // At exactly 48000 the stored design is used as given, not recomputed; a rate not above zero,
    // or NaN, leaves the coefficients unchanged.
    if (sampleRate == designRate)
        coefficients = designCoefficients;
    else if (sampleRate > 0.0)
        redesign (sampleRate);
}

void SecondOrderIIRFilter::redesign (double sampleRate)
{
    // c is tan(pi f0 / sampleRate), which prewarps at f0: for 1000 Hz at 96000 Hz it is
    // tan(pi/96), about 0.0327.
    const auto c = std::tan (angleAt48k * designRate / sampleRate);
    const auto c2 = c * c;
    // f is 1 / a0 of the transformed denominator, so every coefficient comes out already
    // normalised.
    const auto f = 1.0 / (c / q + 1.0 + c2);
    const auto g = c2 * numeratorS0;
    const auto h = c * numeratorS1 / q;

    const Coefficients next { (h + numeratorS2 + g) * f,
                              2.0 * (g - numeratorS2) * f,
                              (numeratorS2 - h + g) * f,
                              2.0 * (c2 - 1.0) * f,
                              (1.0 - c / q + c2) * f };

    if (std::all_of (next.begin(), next.end(), [] (double v) { return std::isfinite (v); }))
        coefficients = next;
}
