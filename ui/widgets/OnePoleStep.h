#pragma once

namespace QBX
{

/** One tick of the editor's smoothing: a part c of the way from value to target, c being the
    fall when the target lies below the value, else the rise. Blended in double precision and
    the step c x target in single, as the meters and the lava have always moved. */
inline float onePoleStep (float value, float target, float rise, float fall) noexcept
{
    const auto c = value > target ? fall : rise;
    return (float) ((1.0 - (double) c) * (double) value + (double) (c * target));
}

} // namespace QBX
