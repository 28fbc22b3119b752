#pragma once

#include "SimdLanes.h"
#include "Subnormal.h"

/** A double-precision biquad designed from frequency, gain, Q and type after the
    classic cookbook formulas, run in direct form I.

    A plain value owned and driven by one module on the audio thread. Until its first
    design every coefficient is 0, so it outputs silence. Subnormal inputs and results
    are flushed to 0 so a decaying filter stays fast without the processor's denormal
    mode. */
class CookbookBiquad
{
public:
    enum Type
    {
        lowPass = 0,
        highPass,
        lowShelf,
        highShelf,
        bandPassConstantSkirt,  // peak gain equals Q
        bandPass,               // 0 dB at the centre
        notch,
        peak,
        allPass
    };

    struct Coefficients
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    CookbookBiquad (double frequency, double gain, double q);

    /** Designs the filter; the state is left as it is. Types 0, 1, 4, 5, 6 and 8 ignore
        the gain, which is linear (1 = 0 dB). */
    void design (double newFrequency, double newGain, double newQ, int newType, double newSampleRate);

    /** Redesigns at a new rate and clears the state. */
    void setSampleRate (int newSampleRate);
    void setGain (double newGain);
    void setFrequency (double newFrequency);
    void setState (double value);

    double processSample (double x) noexcept;

    /** Two filters run side by side, one per lane, each exactly as its processSample would
        run it. Takes their coefficients and state on construction and hands the state back
        in save(); neither filter may be used on its own in between. */
    class Pair
    {
    public:
        Pair (CookbookBiquad& first, CookbookBiquad& second) noexcept;

        QBX::TwoDoubles processSample (QBX::TwoDoubles x) noexcept
        {
            x = x.flushSubnormal();
            const auto y = ((((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2).flushSubnormal();
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }

        void save() noexcept;

    private:
        CookbookBiquad& left;
        CookbookBiquad& right;
        QBX::TwoDoubles b0, b1, b2, a1, a2, x1, x2, y1, y2;
    };

    double getFrequency() const noexcept          { return frequency; }
    double getGain() const noexcept               { return gain; }
    double getQ() const noexcept                  { return q; }
    int getType() const noexcept                  { return type; }
    double getSampleRate() const noexcept         { return sampleRate; }
    double getLastOutput() const noexcept         { return lastOutput; }
    const Coefficients& getCoefficients() const noexcept { return normalised; }

private:
    double q;
    double gain;
    double sqrtGain;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, lastOutput = 0.0;
    double sampleRate = 44100.0;
    double frequency;
    double omega = 0.0;
    double alpha = 0.0;
    Coefficients normalised;
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    int type = lowPass;
};

inline double CookbookBiquad::processSample (double x) noexcept
{
    x = QBX::isSubnormal (x) ? 0.0 : x;

    const double sum = (normalised.b0 * x + normalised.b1 * x1 + normalised.b2 * x2
                                     - normalised.a1 * y1 - normalised.a2 * y2);
    const double y = QBX::isSubnormal (sum) ? 0.0 : sum;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    lastOutput = y;
    return y;
}
