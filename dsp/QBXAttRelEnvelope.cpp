/*
 * Implements the per-sample envelope step for an attack, a release and a slow-release detector,
 * plus the setters that pass through to them. A rising input restarts the hold counter. A falling
 * input first waits out the hold, then picks the normal or slow release by comparing the input and
 * envelope in dB. The envelope value is passed in and returned, while the hold counter and
 * slow-release flag stay in this object between calls.
 */
#include "QBXAttRelEnvelope.h"

#include <algorithm>
#include <cmath>

namespace juce
{

namespace
{
    float levelDecibels (float value) noexcept
    {
        // Zero and negative values read as -100 dB, and nothing goes lower; e.g. 0.1 gives -20 dB.
        return std::max (value > 0.0f ? 20.0f * std::log10 (value) : -100.0f, -100.0f);
    }
}

QBXAttRelEnvelope::QBXAttRelEnvelope (float attackMs, float releaseMs, double sampleRate, float slowReleaseMs)
    : attack (attackMs, sampleRate),
      release (releaseMs, sampleRate),
      slowRelease (slowReleaseMs, sampleRate)
{
    // Slow release starts off, so falls use the normal release until it is enabled.
    slowRelease.setEnabled (false);
}

void QBXAttRelEnvelope::setAttackMs (float ms)       { attack.setTimeMs (ms); }
float QBXAttRelEnvelope::getAttackMs() const          { return attack.getTimeMs(); }
void QBXAttRelEnvelope::setReleaseMs (float ms)      { release.setTimeMs (ms); }
void QBXAttRelEnvelope::setSlowReleaseMs (float ms)  { slowRelease.setTimeMs (ms); }

float QBXAttRelEnvelope::getCurrentReleaseMs() const
{
    // Reports whichever release the last falling step used.
    return slowReleaseActive ? slowRelease.getTimeMs() : release.getTimeMs();
}

float QBXAttRelEnvelope::getSlowReleaseMs() const                 { return slowRelease.getTimeMs(); }
void QBXAttRelEnvelope::setAttackEnabled (bool shouldBeEnabled)      { attack.setEnabled (shouldBeEnabled); }
void QBXAttRelEnvelope::setReleaseEnabled (bool shouldBeEnabled)     { release.setEnabled (shouldBeEnabled); }
void QBXAttRelEnvelope::setSlowReleaseEnabled (bool shouldBeEnabled) { slowRelease.setEnabled (shouldBeEnabled); }

void QBXAttRelEnvelope::setSampleRate (double newSampleRate)
{
    attack.setSampleRate (newSampleRate);
    release.setSampleRate (newSampleRate);
    slowRelease.setSampleRate (newSampleRate);
    // The hold length is rebuilt at the new rate, e.g. 10 ms at 48 kHz gives 480 samples, and any
    // hold in progress is dropped.
    holdSamples = (int) (getSampleRate() * (double) holdMs / 1000.0);
    holdCounter = 0;
}

double QBXAttRelEnvelope::getSampleRate() const  { return attack.getSampleRate(); }

float QBXAttRelEnvelope::step (float input, float envelope) noexcept
{
    if (envelope < input)
    {
        // With attack disabled the envelope jumps to the input.
        envelope = attack.isEnabled() ? input + attack.getCoefficient() * (envelope - input) : input;
        holdCounter = holdSamples;
        return envelope;
    }

    // While the hold counts down the envelope is frozen, even though the input is lower.
    if (holdCounter >= 1)
    {
        --holdCounter;
        return envelope;
    }

    // the level comparison only matters, and its two logarithms are only worth taking, with slow release on
    if (! slowRelease.isEnabled() || levelDecibels (input) * 100.0f / levelDecibels (envelope) < 0.2f)
    {
        // With release disabled a falling envelope drops straight to the input.
        envelope = release.isEnabled() ? input + release.getCoefficient() * (envelope - input) : input;
        slowReleaseActive = false;
    }
    else
    {
        envelope = input + slowRelease.getCoefficient() * (envelope - input);
        slowReleaseActive = true;
    }

    return envelope;
}

} // namespace juce
