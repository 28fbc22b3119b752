#pragma once

#include "Subnormal.h"

#include <cmath>

/** A peak follower with separate attack and release, a hold time and a gate: inputs
    below the threshold count as silence unless a held peak is still counting down.

    A plain value owned and driven by one module on the audio thread. Subnormal inputs
    and results are flushed to 0. */
class PeakHoldEnvelope
{
public:
    PeakHoldEnvelope() = default;

    void setAttackMs (double ms);
    /** Sets all times at 44.1 kHz and clears the envelope. */
    void init (double newAttackMs, double newReleaseMs, double newHoldMs, double newThresholdDb);
    /** As init, reading the value currently in the linear threshold as the threshold in dB. */
    void reinit (double newAttackMs, double newReleaseMs, double newHoldMs);
    /** Retimes for a new rate and starts level and envelope at `start`. */
    void setSampleRate (int newSampleRate, double start);

    double processSample (double x) noexcept;

    double getAttackCoefficient() const noexcept    { return attackCoefficient; }
    double getReleaseCoefficient() const noexcept   { return releaseCoefficient; }
    int getHoldSamples() const noexcept             { return holdSamples; }
    int getSampleRate() const noexcept              { return sampleRate; }
    double getThreshold() const noexcept            { return threshold; }
    double getThresholdDb() const noexcept          { return thresholdDb; }
    double getLevel() const noexcept                { return level; }
    double getEnvelope() const noexcept             { return envelope; }
    double getOutput() const noexcept               { return output; }

private:
    void updateHoldSamples();

    // All times 0: instant attack and release, no hold, no gate.
    double attackCoefficient = 1.0;
    double attackMs = 0.0;
    double releaseCoefficient = 1.0;
    double releaseMs = 0.0;
    int holdSamples = 0;
    double holdMs = 0.0;
    int sampleRate = 44100;
    double output = 0.0;
    double threshold = 0.0;
    double thresholdDb = 0.0;
    double level = 0.0;
    double envelope = 0.0;
    int holdCounter = 0;
};

inline double PeakHoldEnvelope::processSample (double x) noexcept
{
    const double v = QBX::isSubnormal (x) ? 0.0 : std::abs (x);
    level = v;

    double target;

    if (holdCounter > 0 && envelope > v)
    {
        level = envelope;
        target = envelope;
        --holdCounter;
    }
    else if (threshold > v)
    {
        level = 0.0;
        target = 0.0;
    }
    else
    {
        target = v;
    }

    double k;
    if (envelope < target)
    {
        holdCounter = holdSamples;
        k = attackCoefficient;
    }
    else
    {
        k = releaseCoefficient;
    }

    if (QBX::isSubnormal (envelope))
        envelope = 0.0;

    envelope = (1.0 - k) * envelope + k * target;
    output = QBX::isSubnormal (envelope) ? 0.0 : envelope;
    return output;
}
