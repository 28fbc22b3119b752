/*
 * Turns a time in milliseconds and a sample rate into the per-sample decay coefficient, and
 * recomputes it whenever either of them changes.
 */
#include "QBXEnvelopeDetector.h"

#include <cmath>

namespace juce
{

QBXEnvelopeDetector::QBXEnvelopeDetector (float newTimeMs, double newSampleRate)
    : sampleRate (newSampleRate), timeMs (newTimeMs)
{
    updateCoefficient();
}

void QBXEnvelopeDetector::setTimeMs (float newTimeMs)
{
    timeMs = newTimeMs;
    updateCoefficient();
}

float QBXEnvelopeDetector::getTimeMs() const  { return timeMs; }

void QBXEnvelopeDetector::setSampleRate (double newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficient();
}

double QBXEnvelopeDetector::getSampleRate() const  { return sampleRate; }

void QBXEnvelopeDetector::setEnabled (bool shouldBeEnabled)  { enabled = shouldBeEnabled; }

void QBXEnvelopeDetector::updateCoefficient()
{
    // timeMs times the rate is a thousand times the length in samples, so 1000 / samples is the
    // share of one step. For example, 10 ms at 44100 Hz gives 1/441, which makes an analogue
    // coefficient of about 0.9977. A time or rate of 0 makes the exponent infinite and the
    // coefficient 0.
    const double samples = (double) timeMs * sampleRate;

    if (digital)
        coefficient = (float) std::pow ((double) 0.01f, 1000.0 / samples);
    else
        coefficient = (float) std::exp (-1000.0 / samples);
}

} // namespace juce
