#pragma once

#include <juce_core/juce_core.h>

/** The IDs of the 39 parameters, shared by the processor, the editor, the state and presets.

    Every "X - Bypass" parameter (paramPunchBypass ... paramEQBypass) is an enable switch,
    whatever its name says: true ("On", the default) means the stage runs, false means it is
    left out. An editor binds it so that a lit switch is 1. "Power" (paramPower) works the same
    way for the whole chain. "Invert Polarity" and "Width - High Pass" are plain switches, off
    by default.

    A few IDs read differently from the names hosts show: paramUseAlternateSignalPath is
    "Mode" (the stage order, "Mode 1" or "Mode 2"), paramWidthUseHighPass is "Width - High
    Pass", and paramEQLowMidPeakGain and paramEQLowMidPeakFreq are the "EQ - Mid Peak" pair. */
extern const juce::String paramIn, paramOut, paramMix, paramInvertPolarity, paramUseAlternateSignalPath, paramMagnitude,
    paramPunch, paramPunchBypass, paramBoost, paramBoostFrequency, paramBoostBypass, paramBoostMode, paramBody,
    paramBodyBypass, paramHeat, paramHeatMode, paramHeatBypass, paramSizzle, paramSizzleBypass, paramSizzleMode,
    paramWidth, paramWidthUseHighPass, paramWidthBypass, paramWidthFrequency, paramClip, paramClipMode, paramClipBypass,
    paramFilterBypass, paramFilterHpf, paramFilterLpf, paramFilterTilt, paramEQBypass, paramEQLowShelfGain,
    paramEQHighShelfGain, paramEQLowMidPeakGain, paramEQLowShelfFreq, paramEQLowMidPeakFreq, paramEQHighShelfFreq,
    paramPower;

/** The parameter tree's type, and so the root tag of the state and of preset files. */
extern const juce::String productKey;
