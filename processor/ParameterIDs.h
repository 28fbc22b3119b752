#pragma once

#include <juce_core/juce_core.h>

/** The IDs of the 39 parameters, shared by the processor, the editor, the state and presets. */
extern const juce::String paramIn, paramOut, paramMix, paramInvertPolarity, paramUseAlternateSignalPath, paramMagnitude,
    paramPunch, paramPunchBypass, paramBoost, paramBoostFrequency, paramBoostBypass, paramBoostMode, paramBody,
    paramBodyBypass, paramHeat, paramHeatMode, paramHeatBypass, paramSizzle, paramSizzleBypass, paramSizzleMode,
    paramWidth, paramWidthUseHighPass, paramWidthBypass, paramWidthFrequency, paramClip, paramClipMode, paramClipBypass,
    paramFilterBypass, paramFilterHpf, paramFilterLpf, paramFilterTilt, paramEQBypass, paramEQLowShelfGain,
    paramEQHighShelfGain, paramEQLowMidPeakGain, paramEQLowShelfFreq, paramEQLowMidPeakFreq, paramEQHighShelfFreq,
    paramPower;

/** The parameter tree's type, and so the root tag of the state and of preset files. */
extern const juce::String productKey;
