#pragma once

namespace QBX
{

/** Pulls `upper` down towards `lower`, which must be below it: the result is
    lower + d^2 / (d + 24) for d = upper - lower, so small gaps nearly close and large
    ones shrink by at most 24. */
template <typename FloatType>
FloatType softApproach (FloatType upper, FloatType lower) noexcept
{
    return upper - ((FloatType) 24 - (FloatType) 24 / ((upper - lower) / (FloatType) 24 + (FloatType) 1));
}

} // namespace QBX
