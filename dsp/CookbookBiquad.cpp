/*
 * Designs a double-precision biquad from frequency, linear gain, Q and type, and runs two such
 * filters side by side through Pair. design recomputes every derived value from its arguments and
 * keeps both the raw coefficients and a copy divided by a0 for processSample. setSampleRate,
 * setGain and setFrequency call design with the stored values for the other arguments. Pair copies
 * two filters' normalised coefficients and state in its constructor and advances its own copy, and
 * save writes that state back, so neither filter may process on its own in between.
 */
#include "CookbookBiquad.h"
#include "FilterFrequencyLimit.h"
#include "Subnormal.h"

#include <cmath>

// Only stores the parameters and computes no coefficients, so the normalised set stays all 0 and
// the filter outputs 0 until design runs.
CookbookBiquad::CookbookBiquad (double newFrequency, double newGain, double newQ)
    : q (newQ), gain (newGain), sqrtGain (std::sqrt (newGain)), frequency (newFrequency)
{
}

void CookbookBiquad::design (double newFrequency, double newGain, double newQ, int newType, double newSampleRate)
{
    sampleRate = newSampleRate;
    frequency = newFrequency;
    q = newQ;
    gain = newGain;
    // A is the square root of the linear gain, used only by the shelf and peak cases; a gain of 4
    // gives A = 2.
    sqrtGain = std::sqrt (newGain);
    type = newType;

    constexpr double twoPi = 6.283185307179586476925286766559;
    // Radians per sample: 1000 Hz at 48000 Hz, if the limit leaves it unchanged, gives 2π × 1000 /
    // 48000 ≈ 0.1309, and with q = 0.7071 alpha ≈ 0.1305 / 1.4142 ≈ 0.0923.
    omega = twoPi * QBX::limitBelowNyquist (frequency, sampleRate) / sampleRate;
    alpha = std::sin (omega) / (2.0 * q);

    const double cosine = std::cos (omega);
    const double A = sqrtGain;
    const double shelfAlpha = 2.0 * std::sqrt (A) * alpha;

    switch (type)
    {
        case lowPass:
            b0 = (1.0 - cosine) / 2.0;  b1 = 1.0 - cosine;     b2 = (1.0 - cosine) / 2.0;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        case highPass:
            b0 = (1.0 + cosine) / 2.0;  b1 = -(1.0 + cosine);  b2 = (1.0 + cosine) / 2.0;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        case lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * cosine + shelfAlpha);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cosine);
            b2 = A * ((A + 1.0) - (A - 1.0) * cosine - shelfAlpha);
            a0 = (A + 1.0) + (A - 1.0) * cosine + shelfAlpha;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cosine);
            a2 = (A + 1.0) + (A - 1.0) * cosine - shelfAlpha;
            break;

        case highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * cosine + shelfAlpha);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cosine);
            b2 = A * ((A + 1.0) + (A - 1.0) * cosine - shelfAlpha);
            a0 = (A + 1.0) - (A - 1.0) * cosine + shelfAlpha;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cosine);
            a2 = (A + 1.0) - (A - 1.0) * cosine - shelfAlpha;
            break;

        case bandPassConstantSkirt:
            b0 = q * alpha;             b1 = 0.0;              b2 = -q * alpha;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        case bandPass:
            b0 = alpha;                 b1 = 0.0;              b2 = -alpha;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        case notch:
            b0 = 1.0;                   b1 = -2.0 * cosine;    b2 = 1.0;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        case peak:
            b0 = 1.0 + alpha * A;       b1 = -2.0 * cosine;    b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A;       a1 = -2.0 * cosine;    a2 = 1.0 - alpha / A;
            break;

        case allPass:
            b0 = 1.0 - alpha;           b1 = -2.0 * cosine;    b2 = 1.0 + alpha;
            a0 = 1.0 + alpha;           a1 = -2.0 * cosine;    a2 = 1.0 - alpha;
            break;

        // An unlisted type leaves the raw coefficients of the previous design, and those are
        // normalised again below.
        default:
            break;
    }

    // Dividing by a0 lets processSample and Pair use an implied a0 of 1; the raw a0 stays only in
    // the unnormalised members.
    normalised.b0 = b0 / a0;
    normalised.b1 = b1 / a0;
    normalised.b2 = b2 / a0;
    normalised.a1 = a1 / a0;
    normalised.a2 = a2 / a0;
}

void CookbookBiquad::setSampleRate (int newSampleRate)
{
    // Unlike setGain and setFrequency, which keep the history, this zeroes it after the redesign.
    design (frequency, gain, q, type, (double) newSampleRate);
    setState (0.0);
}

void CookbookBiquad::setGain (double newGain)
{
    design (frequency, newGain, q, type, sampleRate);
}

void CookbookBiquad::setFrequency (double newFrequency)
{
    // The frequency is clamped to 0.49 × the current rate before designing, which is 21609 Hz at
    // 44100 Hz.
    design (std::min (newFrequency, 0.49 * sampleRate), gain, q, type, sampleRate);
}

void CookbookBiquad::setState (double value)
{
    // Both input slots, both output slots and lastOutput take the same value; 0 clears the filter.
    x1 = x2 = y1 = y2 = lastOutput = value;
}


// The first filter fills the first lane and the second fills the second lane, for coefficients and
// history alike.
CookbookBiquad::Pair::Pair (CookbookBiquad& first, CookbookBiquad& second) noexcept
    : left (first), right (second)
{
    using QBX::TwoDoubles;
    const auto& l = first.normalised;
    const auto& r = second.normalised;
    b0 = TwoDoubles::of (l.b0, r.b0);
    b1 = TwoDoubles::of (l.b1, r.b1);
    b2 = TwoDoubles::of (l.b2, r.b2);
    a1 = TwoDoubles::of (l.a1, r.a1);
    a2 = TwoDoubles::of (l.a2, r.a2);
    x1 = TwoDoubles::of (first.x1, second.x1);
    x2 = TwoDoubles::of (first.x2, second.x2);
    y1 = TwoDoubles::of (first.y1, second.y1);
    y2 = TwoDoubles::of (first.y2, second.y2);
}

void CookbookBiquad::Pair::save() noexcept
{
    left.x1 = x1.first();   right.x1 = x1.second();
    left.x2 = x2.first();   right.x2 = x2.second();
    left.y1 = y1.first();   right.y1 = y1.second();
    left.y2 = y2.first();   right.y2 = y2.second();
    // Pair::processSample never updates lastOutput, so it is set here from each lane's newest
    // output.
    left.lastOutput = left.y1;
    right.lastOutput = right.y1;
}
