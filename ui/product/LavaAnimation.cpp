/*
 * Advances the pulse phase, then eases the strip's level and the glow's opacity toward the clamped
 * output level by one-pole steps.
 */
#include "LavaAnimation.h"

#include "ui/widgets/OnePoleStep.h"

#include <juce_core/juce_core.h>

#include <cmath>

LavaAnimation::Frame LavaAnimation::step (float outputLevel) noexcept
{
    const auto level = std::isfinite (outputLevel) ? juce::jmax (0.0f, outputLevel) : 0.0f;

    // Example: phase 1.6 steps by 0.2, phase 2.1 by 0.05. The fmod keeps the phase below pi.
    const auto phaseStep = (phase > pi / 2.0f && phase <= quickUntil) ? quickStep : slowStep;
    phase = std::fmod (phase + phaseStep, pi);
    const auto pulse = std::abs (std::sin (phase)) * pulseDepth;

    glowLevel = QBX::onePoleStep (glowLevel, std::pow (level, levelExponent), levelRise, levelFall);
    glowAlpha = juce::jlimit (0.0f, 1.0f, QBX::onePoleStep (glowAlpha, std::sqrt (level), glowRise, glowFall));

    return { juce::jlimit (0.0f, 1.0f, glowLevel + pulse), glowAlpha };
}
