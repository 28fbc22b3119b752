#pragma once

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
