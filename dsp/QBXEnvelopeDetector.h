#pragma once

namespace juce
{

/** One time constant of an envelope follower, kept as the per-sample share of the old
    value that survives a step.

    The analogue form falls to 1/e in the given time; the digital form falls to 1 %.
    Owners retime it when they are prepared; it does no processing of its own. */
class QBXEnvelopeDetector
{
public:
    QBXEnvelopeDetector (float timeMs, double sampleRate);
    virtual ~QBXEnvelopeDetector() = default;

    virtual void setTimeMs (float newTimeMs);
    virtual float getTimeMs() const;
    virtual void setSampleRate (double newSampleRate);
    virtual double getSampleRate() const;
    virtual void setEnabled (bool shouldBeEnabled);
    virtual void updateCoefficient();

    bool isEnabled() const noexcept       { return enabled; }
    bool isDigital() const noexcept       { return digital; }
    float getCoefficient() const noexcept { return coefficient; }

protected:
    bool enabled = true;
    bool digital = false;
    double sampleRate = 44100.0;
    float timeMs = 0.0f;
    float coefficient = 0.0f;
};

} // namespace juce
