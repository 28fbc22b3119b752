/*
 * Extends the attack/release envelope with a second detector and a state for each; a new sample
 * rate reaches both detectors, and reset returns both states to 1e-25.
 */
#include "DualDetectorEnvelope.h"

DualDetectorEnvelope::DualDetectorEnvelope (float secondTimeMs, double sampleRate)
    : juce::QBXAttRelEnvelope (10.0f, 100.0f, sampleRate, 1000.0f),
      secondDetector (secondTimeMs, sampleRate)
{
}

void DualDetectorEnvelope::setSampleRate (double newSampleRate)
{
    juce::QBXAttRelEnvelope::setSampleRate (newSampleRate);
    secondDetector.setSampleRate (newSampleRate);
}

void DualDetectorEnvelope::setSecondTimeMs (float ms)   { secondDetector.setTimeMs (ms); }

void DualDetectorEnvelope::reset()
{
    state = 1.0e-25f;
    secondState = 1.0e-25f;
}
