/*
 * Builds second-order low-, band- and high-pass coefficient sets by the bilinear transform from a
 * prewarped frequency. The low- and band-pass designs use n = 1 / tan(pi f / fs); the high-pass
 * uses tan directly. Each set is returned as JUCE IIRCoefficients in the order b0, b1, b2, a0, a1,
 * a2.
 */
#include "BilinearDesign.h"

namespace QBX
{
namespace BilinearDesign
{

namespace
{
    double warp (double frequency, double sampleRate) noexcept
    {
        // The frequency is limited below Nyquist before the tangent is taken.
        return std::tan (juce::MathConstants<double>::pi * limitBelowNyquist (frequency, sampleRate) / sampleRate);
    }

    /** Low-pass from its prewarped n = 1 / tan(pi f / fs) and damping term r. */
    juce::IIRCoefficients lowPassFrom (double n, double r) noexcept
    {
        const double nSquared = n * n;
        const double c1 = 1.0 / (r + 1.0 + nSquared);
        // Worked Butterworth case at fs / 4: n = 1 and r = 1.414, so c1 = 0.2929, b = (0.2929,
        // 0.5858, 0.2929), a1 = 0 and a2 = 0.1716.
        return { c1, 2.0 * c1, c1, 1.0, 2.0 * c1 * (1.0 - nSquared), c1 * (1.0 - r + nSquared) };
    }
}

juce::IIRCoefficients bandPass (double frequency, double sampleRate, double q) noexcept
{
    const double n = 1.0 / warp (frequency, sampleRate);
    const double nSquared = n * n;
    const double c1 = 1.0 / (1.0 + n / q + nSquared);
    return { c1 * n / q, 0.0, -c1 * n / q, 1.0, 2.0 * c1 * (1.0 - nSquared), c1 * (1.0 - n / q + nSquared) };
}

juce::IIRCoefficients lowPass (double frequency, double sampleRate, double q) noexcept
{
    const double n = 1.0 / warp (frequency, sampleRate);
    return lowPassFrom (n, n / q);
}

juce::IIRCoefficients butterworthLowPass (double frequency, double sampleRate) noexcept
{
    const double n = 1.0 / warp (frequency, sampleRate);
    return lowPassFrom (n, n * juce::MathConstants<double>::sqrt2);
}

juce::IIRCoefficients butterworthHighPass (double frequency, double sampleRate) noexcept
{
    // Using tan rather than its reciprocal mirrors the low-pass, which is why b1 and a1 change
    // sign.
    const double n = warp (frequency, sampleRate);
    const double r = n * juce::MathConstants<double>::sqrt2;
    const double nSquared = n * n;
    const double c1 = 1.0 / (r + 1.0 + nSquared);
    return { c1, -2.0 * c1, c1, 1.0, 2.0 * c1 * (nSquared - 1.0), c1 * (1.0 - r + nSquared) };
}

} // namespace BilinearDesign
} // namespace QBX
