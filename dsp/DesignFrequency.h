#pragma once

#include <algorithm>

namespace QBX
{

/** A filter designed at or above half the sample rate is unstable or meaningless. Every
    frequency the product designs stays below 0.49 x 44100 Hz, so this only ever holds a
    design back at lower rates (22.05 kHz and the like). */
inline double limitDesignFrequency (double frequency, double sampleRate) noexcept
{
    return std::min (frequency, 0.49 * sampleRate);
}

} // namespace QBX
