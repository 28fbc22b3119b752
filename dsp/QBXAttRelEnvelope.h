#pragma once

#include "QBXEnvelopeDetector.h"

namespace juce
{

/** Attack, release and slow-release time constants with a hold time, and the step that
    moves an envelope value towards a new input.

    The envelope value itself belongs to the caller (one per channel); the hold counter
    and the slow-release flag live here, so one object serves one envelope. Everything
    here is meant to be driven from the thread that runs the envelope. */
class QBXAttRelEnvelope
{
public:
    QBXAttRelEnvelope (float attackMs = 10.0f, float releaseMs = 100.0f,
                       double sampleRate = 44100.0, float slowReleaseMs = 1000.0f);
    virtual ~QBXAttRelEnvelope() = default;

    virtual void setAttackMs (float ms);
    virtual float getAttackMs() const;
    virtual void setReleaseMs (float ms);
    virtual void setSlowReleaseMs (float ms);
    virtual float getCurrentReleaseMs() const;
    virtual float getSlowReleaseMs() const;
    virtual void setAttackEnabled (bool shouldBeEnabled);
    virtual void setReleaseEnabled (bool shouldBeEnabled);
    virtual void setSlowReleaseEnabled (bool shouldBeEnabled);
    virtual void setSampleRate (double newSampleRate);
    virtual double getSampleRate() const;

    /** Moves `envelope` one sample towards `input` and returns the new value.

        Rising follows the attack and restarts the hold; falling waits out the hold, then
        follows the release, or the slow release while the input is still loud compared
        with the envelope (both read in dB). */
    float step (float input, float envelope) noexcept;

    int getHoldSamples() const noexcept          { return holdSamples; }
    bool isSlowReleaseActive() const noexcept    { return slowReleaseActive; }

protected:
    float holdMs = 0.0f;
    int holdSamples = 0;
    int holdCounter = 0;
    QBXEnvelopeDetector attack;
    QBXEnvelopeDetector release;
    QBXEnvelopeDetector slowRelease;
    bool slowReleaseActive = false;
};

} // namespace juce
