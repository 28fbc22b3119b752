#pragma once

#include <cmath>

namespace QBX
{

/** A fractional read position in a circular delay line of `length` samples.

    wrap() takes a position already reduced with fmod. A finite position that came out
    negative is brought back into the line, and one that is not finite (a runaway
    modulator) reads at sample 0, so no read ever leaves the buffer. */
struct DelayPosition
{
    int index = 0;
    int length = 1;
    float fraction = 0.0f;

    static DelayPosition wrap (float position, int length) noexcept
    {
        if (position < 0.0f)
            position += (float) length;

        if (! (position >= 0.0f && position < (float) length))
            position = 0.0f;

        DelayPosition p;
        p.length = length;
        p.index = (int) std::floor (position);
        p.fraction = position - (float) p.index;
        return p;
    }

    /** The position delaySamples behind the write index. */
    static DelayPosition behind (int writeIndex, float delaySamples, int length) noexcept
    {
        return wrap (remainder ((float) writeIndex - delaySamples + (float) length - 1.0f, (float) length), length);
    }

    /** std::fmod (x, y) for y > 0, without the library call where the answer is plain: x
        itself inside [0, y), and x - y inside [y, 2 y), where that subtraction is exact. */
    static float remainder (float x, float y) noexcept
    {
        if (x >= 0.0f && x < y)
            return x;
        if (x >= y && x < 2.0f * y)
            return x - y;
        return std::fmod (x, y);
    }

    int at (int offset) const noexcept
    {
        // inside the line, or just past its end, the wrap needs no division
        const int i = index + offset;
        if (i >= 0 && i < length)
            return i;
        if (i >= length && i - length < length)
            return i - length;

        const int r = i % length;
        return r < 0 ? r + length : r;
    }

    float linear (const float* line) const noexcept
    {
        const float a = line[index];
        return a + (line[at (1)] - a) * fraction;
    }

    /** Catmull-Rom through the samples before, at and after the position. */
    float cubic (const float* line) const noexcept
    {
        const float p0 = line[at (-1)], p1 = line[index], p2 = line[at (1)], p3 = line[at (2)];
        const float t = fraction;
        return p1 + 0.5f * t * (p2 - p0)
                  + t * t * (p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3)
                  + t * t * t * (1.5f * p1 - 0.5f * p0 - 1.5f * p2 + 0.5f * p3);
    }
};

} // namespace QBX
