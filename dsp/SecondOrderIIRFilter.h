#pragma once

#include <array>
#include <cstddef>
#include <vector>

/** A second-order filter given by its coefficients at 48 kHz and by the analog prototype
    (numeratorS2 s^2 + (numeratorS1 / q) s + numeratorS0) / (s^2 + s / q + 1) around f0, so it
    can be redesigned, prewarped at f0, for any other rate.

    Coefficients are kept as b0, b1, b2, a1, a2 (a0 = 1). A rate the prototype cannot be
    mapped to (not above 0, or one that gives non-finite coefficients) keeps the
    coefficients in use. */
class SecondOrderIIRFilter
{
public:
    using Coefficients = std::array<double, 5>;

    SecondOrderIIRFilter (const Coefficients& coefficientsAt48k, double centreFrequency, double q,
                          double numeratorS2, double numeratorS1, double numeratorS0);
    virtual ~SecondOrderIIRFilter() = default;

    /** Zeroes a state for each channel, then takes the 48 kHz design as it is at 48000 Hz
        and redesigns for any other rate. Allocates: not for the audio thread. */
    virtual void prepare (double sampleRate, int numChannels);

    const Coefficients& getCoefficients() const noexcept        { return coefficients; }
    const Coefficients& getDesignCoefficients() const noexcept  { return designCoefficients; }
    int getNumChannels() const noexcept                         { return numChannels; }
    double getState1 (int channel) const                        { return state1[(std::size_t) channel]; }
    double getState2 (int channel) const                        { return state2[(std::size_t) channel]; }

    static constexpr double designRate = 48000.0;

private:
    void redesign (double sampleRate);

    Coefficients designCoefficients;
    Coefficients coefficients;
    double q;
    double numeratorS2, numeratorS1, numeratorS0;
    double angleAt48k;
    int numChannels = 0;
    std::vector<double> state1, state2;
};
