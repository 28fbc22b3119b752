#pragma once

#include "QBXAttRelEnvelope.h"

namespace juce
{

/** A gate's threshold and envelope on the attack/release envelope; it holds the settings
    and leaves the processing to its owner. */
class QBXGate : public QBXAttRelEnvelope
{
public:
    QBXGate();
    ~QBXGate() override = default;

    /** Stores the threshold and its linear value; -100 dB or less gives 0. */
    virtual void setThresholdDb (float newThresholdDb);
    virtual float getThresholdDb() const;
    virtual void reset();

    float getThreshold() const noexcept     { return threshold; }
    float getEnvelope() const noexcept      { return envelope; }

private:
    float thresholdDb = 0.0f;
    float threshold = 1.0f;
    float envelope = 1.0e-25f;
};

} // namespace juce
