#pragma once

#include "QBXAttRelEnvelope.h"

/** The attack/release envelope with a state of its own and a second detector with its
    own state, retimed together. */
class DualDetectorEnvelope : public juce::QBXAttRelEnvelope
{
public:
    explicit DualDetectorEnvelope (float secondTimeMs = 10.0f, double sampleRate = 44100.0);
    ~DualDetectorEnvelope() override = default;

    void setSampleRate (double newSampleRate) override;
    void setSecondTimeMs (float ms);
    void reset();

    const juce::QBXEnvelopeDetector& getSecondDetector() const noexcept { return secondDetector; }
    float getState() const noexcept         { return state; }
    float getSecondState() const noexcept   { return secondState; }

private:
    float state = 1.0e-25f;
    juce::QBXEnvelopeDetector secondDetector;
    float secondState = 1.0e-25f;
};
