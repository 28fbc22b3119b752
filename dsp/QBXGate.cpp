/*
 * Keeps the gate's threshold both in dB and as a linear level, and resets its envelope to the
 * floor it starts at.
 */
#include "QBXGate.h"

#include <cmath>

namespace juce
{

QBXGate::QBXGate() : QBXAttRelEnvelope (1.0f, 100.0f, 44100.0, 1000.0f) {}

void QBXGate::setThresholdDb (float newThresholdDb)
{
    thresholdDb = newThresholdDb;
    // For example, -20 dB gives 0.1.
    threshold = newThresholdDb > -100.0f ? std::pow (10.0f, newThresholdDb * 0.05f) : 0.0f;
}

float QBXGate::getThresholdDb() const   { return thresholdDb; }
void QBXGate::reset()                   { envelope = 1.0e-25f; }

} // namespace juce
