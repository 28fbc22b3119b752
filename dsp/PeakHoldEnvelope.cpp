/*
 * Sets up the coefficients of a gated peak follower with hold, as one-pole smoothing factors
 * derived from millisecond times at the current rate. init always restarts at 44.1 kHz, and
 * setSampleRate retimes attack, release and hold afterwards.
 */
#include "PeakHoldEnvelope.h"
#include "Subnormal.h"

#include <cmath>

namespace
{
    double smoothingCoefficient (double sampleRate, double ms)
    {
        // The one-pole factor that covers about 63 % of a step in `ms`; ms = 0 gives exp(-inf) =
        // 0, so the coefficient is 1 and the follow is instant.
        return 1.0 - std::exp (-1000.0 / (sampleRate * ms));
    }
}

void PeakHoldEnvelope::setAttackMs (double ms)
{
    attackMs = ms;
    // Attack times below 0.0001 ms are taken as instant rather than computed.
    attackCoefficient = ms < 0.0001 ? 1.0 : smoothingCoefficient ((double) sampleRate, ms);
}

void PeakHoldEnvelope::updateHoldSamples()
{
    // the rate is divided in double precision: at 44.1 kHz a 13.138125 ms hold is 579 samples
    holdSamples = (int) ((double) sampleRate / 1000.0 * holdMs);
}

void PeakHoldEnvelope::init (double newAttackMs, double newReleaseMs, double newHoldMs, double newThresholdDb)
{
    thresholdDb = newThresholdDb;
    // init ignores any earlier setSampleRate: times are converted at 44.1 kHz until setSampleRate
    // runs again.
    sampleRate = 44100;
    releaseMs = newReleaseMs;
    // dB to linear, e.g. -20 dB gives 0.1; inputs below this are gated to 0.
    threshold = std::pow (10.0, thresholdDb / 20.0);
    setAttackMs (newAttackMs);
    releaseCoefficient = smoothingCoefficient ((double) sampleRate, releaseMs);
    holdMs = newHoldMs;
    updateHoldSamples();
    envelope = 0.0;
    // A cleared counter means no peak is being held.
    holdCounter = 0;
}

void PeakHoldEnvelope::reinit (double newAttackMs, double newReleaseMs, double newHoldMs)
{
    init (newAttackMs, newReleaseMs, newHoldMs, threshold);
}

void PeakHoldEnvelope::setSampleRate (int newSampleRate, double start)
{
    sampleRate = newSampleRate;
    attackCoefficient = smoothingCoefficient ((double) newSampleRate, attackMs);
    releaseCoefficient = smoothingCoefficient ((double) newSampleRate, releaseMs);
    // Both the raw level and the smoothed envelope start at the caller's value, so a retimed
    // follower does not restart from silence.
    level = envelope = start;
    updateHoldSamples();
}

