/*
 * Holds the text of the editor's hint line for each control that has one. The texts are string
 * literals with static storage, so pointers to them stay valid for the whole run of the program.
 */
#pragma once

/** What the editor's hint line says about the controls that have a hint; which controls show
    which hint is the editor's hint table. Plain constants: any thread. */
namespace MorvekHints
{
    /* Boost, Sizzle and Heat state a number of modes in their text (4, 3 and 4), so each text has
       to change if that control's number of modes does. */
    inline constexpr const char* boost = "4 modes to boost the low end of your sound";
    inline constexpr const char* input = "Input gain of the signal";
    inline constexpr const char* body = "Compress your sound to bring out the sustain and make your sound fuller";
    inline constexpr const char* output = "Output gain of the signal";
    inline constexpr const char* clip = "Boosts your signal into a hard or soft clipper";
    /* This is the only hint that ends with a full stop. */
    inline constexpr const char* punch = "Increase to give your sound a punchier attack.";
    inline constexpr const char* sizzle = "3 modes to color the high frequencies of your drums";
    inline constexpr const char* mix = "Controls the dry/wet";
    inline constexpr const char* heat = "4 saturation modes to add warmth and harmonics to your sound";
    inline constexpr const char* width = "Below 50%, stereo width of your signal is reduced. Above 50%, the stereo width is increased";
    inline constexpr const char* widthFrequency = "Highpasses only the widened signal to your desired frequency";
    /* Unlike the others, this is a tip about holding a modifier key rather than a description of
       the control, and no separate EQ frequency hint is declared here. */
    inline constexpr const char* eqGain = "Tip: hold shift to adjust EQ frequency";
    inline constexpr const char* signalFlow = "Switches the order of the signal flow";
    inline constexpr const char* polarity = "Inverts the polarity of the signal";
    inline constexpr const char* magnitude = "Increases or decreases every parameter simultaneously";
    inline constexpr const char* filterRange = "Filters out high and low frequencies";
    inline constexpr const char* tilt = "Tilts the frequencies of the signal by boosting the highs and cutting the lows, or vice versa";
}
