#pragma once

#include "Subnormal.h"

#include <cmath>

/** A one-pole low-pass in double precision: y = a y[n-1] + b x with b = 1 - exp(-2 pi f / fs).

    A plain value owned and driven by one module on the audio thread. Subnormal inputs
    and results are flushed to 0. */
class OnePoleFilter
{
public:
    explicit OnePoleFilter (double frequency);

    void setFrequency (double newFrequency);
    /** Retimes the filter for the stored frequency and clears its state. */
    void setSampleRate (int newSampleRate);
    void init (double newFrequency, int newSampleRate);
    void clear() noexcept                       { state = 0.0; }
    void setStateValue (double value) noexcept  { state = value; }

    double processSample (double x) noexcept;

    double getB() const noexcept            { return b; }
    double getA() const noexcept            { return a; }
    double getFrequency() const noexcept    { return frequency; }
    int getSampleRate() const noexcept      { return sampleRate; }
    double getState() const noexcept        { return state; }
    double getLastOutput() const noexcept   { return lastOutput; }

private:
    void updateCoefficients();

    double b = 0.0;
    double a = 1.0;
    int sampleRate = 44100;
    double frequency;
    double state = 0.0;
    double lastOutput = 0.0;
};

inline double OnePoleFilter::processSample (double x) noexcept
{
    if (QBX::isSubnormal (x))
        x = 0.0;

    const double y = a * state + b * x;

    if (QBX::isSubnormal (y))
    {
        state = 0.0;
        lastOutput = 0.0;
        return 0.0;
    }

    state = y;
    lastOutput = y;
    return y;
}
