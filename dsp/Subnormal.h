#pragma once

#include <cmath>

namespace QBX
{

/** The filters flush these to 0 themselves, so they stay fast without the processor's
    denormal mode. */
inline bool isSubnormal (double v) noexcept    { return std::fpclassify (v) == FP_SUBNORMAL; }

} // namespace QBX
