#pragma once

/** The lava in the middle of the editor, one editor tick at a time: the strip pulses on its
    own (quickly just past the middle of each half cycle, slowly elsewhere) over a level that
    rises quickly with the output and falls slowly, and the glow behind it follows the output,
    more slowly still when falling. Only the arithmetic: the editor shows the frames.

    The state starts at 0 with each editor and is never saved. Message thread only (the
    editor's tick). */
class LavaAnimation
{
public:
    /** What the lava shows after a tick: the strip's position (0 the first frame, 1 the last)
        and the glow's opacity. */
    struct Frame
    {
        float strip, glow;
    };

    /** The lava while the animation is off: the strip's last frame, the glow fully opaque. */
    static constexpr Frame still { 1.0f, 1.0f };

    /** One tick at the output level (linear, 1.0 = full scale; a level that is no number, or
        below 0, counts as 0). */
    Frame step (float outputLevel) noexcept;

    float phase = 0.0f;        // of the pulse, 0 to pi
    float glowLevel = 0.0f;    // the level the strip rises and falls with
    float glowAlpha = 0.0f;    // the glow's opacity

    static constexpr float pi = 3.1415927f;

    /** The phase's step per tick: quick while it lies past the half cycle's middle and at most
        quickUntil, slow elsewhere. */
    static constexpr float slowStep = 0.05f, quickStep = 0.2f, quickUntil = 2.0f;

    /** How far the pulse lifts the strip above its level. */
    static constexpr float pulseDepth = 0.3f;

    /** The strip's level follows the output level to this power, by these parts of the way
        per tick. */
    static constexpr float levelExponent = 0.25f, levelRise = 0.4f, levelFall = 0.08f;

    /** The glow's opacity follows the output level's square root, by these parts of the way
        per tick. */
    static constexpr float glowRise = 0.4f, glowFall = 0.04f;
};
