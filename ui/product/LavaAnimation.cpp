#include "LavaAnimation.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
    /** A part c of the way from value to target: c is the fall when the target is below the
        value, else the rise. Blended in double precision, the step c x target in single. */
    float smoothed (float value, float target, float rise, float fall) noexcept
    {
        const auto c = value > target ? fall : rise;
        return (float) ((1.0 - (double) c) * (double) value + (double) (c * target));
    }
}

LavaAnimation::Frame LavaAnimation::step (float outputLevel) noexcept
{
    const auto level = std::isfinite (outputLevel) ? juce::jmax (0.0f, outputLevel) : 0.0f;

    const auto phaseStep = (phase > pi / 2.0f && phase <= quickUntil) ? quickStep : slowStep;
    phase = std::fmod (phase + phaseStep, pi);
    const auto pulse = std::abs (std::sin (phase)) * pulseDepth;

    glowLevel = smoothed (glowLevel, std::pow (level, levelExponent), levelRise, levelFall);
    glowAlpha = juce::jlimit (0.0f, 1.0f, smoothed (glowAlpha, std::sqrt (level), glowRise, glowFall));

    return { juce::jlimit (0.0f, 1.0f, glowLevel + pulse), glowAlpha };
}
