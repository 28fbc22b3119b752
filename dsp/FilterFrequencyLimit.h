#pragma once

#include <algorithm>

namespace QBX
{

/** The highest share of the sample rate a filter is designed at. Fixed corner frequencies
    chosen for 44.1 kHz and above can sit at or past half of a lower host rate, where the
    designs fold over or turn unstable; holding them just below keeps them sound, and at
    44.1 kHz and above no corner the modules use comes near it. */
constexpr double maximumFrequencyRatio = 0.499;

inline double limitBelowNyquist (double frequency, double sampleRate) noexcept
{
    return std::min (frequency, maximumFrequencyRatio * sampleRate);
}

} // namespace QBX
