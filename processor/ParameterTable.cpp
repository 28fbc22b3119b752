/*
 * Defines the 39 parameters as a table of rows built by small helper functions, and turns any row
 * into a JUCE parameter. The processor walks the table once to create the parameters and their
 * state children in row order, and again to listen to each ID. Only "Boost - Frequency" gets
 * custom value texts. They convert between its 0..100 position and Hz through the Boost stage,
 * using whatever mode is current when the text is asked for.
 */
#include "ParameterTable.h"
#include "OnOffParameter.h"
#include "../dsp/chain/MorvekBoostProcessor.h"
#include "ParameterIDs.h"

namespace
{
    using Kind = ParameterInfo::Kind;

    // A skew below 1 gives more of the control's travel to the low end. For example, the EQ
    // frequencies use 0.3.
    juce::NormalisableRange<float> range (float start, float end, float interval, float skew)
    {
        return { start, end, interval, skew };
    }

    ParameterInfo amount (const juce::String& id, const char* name, float defaultValue = 0.0f)
    {
        // Amounts are percentages from 0 to 100 in whole steps with a linear range. The default is
        // 0 unless one is given, as with Mix and Magnitude at 100.
        return { id, name, Kind::floating, range (0, 100, 1, 1), defaultValue, "%", {} };
    }

    ParameterInfo toggle (const juce::String& id, const char* name, bool defaultValue)
    {
        // Bools carry no range. The default is stored as 1 or 0, and createParameter turns it back
        // into a bool.
        return { id, name, Kind::boolean, {}, defaultValue ? 1.0f : 0.0f, "", {} };
    }

    ParameterInfo choice (const juce::String& id, const char* name, juce::StringArray texts, int defaultIndex = 0)
    {
        // The default index is stored as a float and cast back to int in createParameter.
        return { id, name, Kind::choice, {}, (float) defaultIndex, "", std::move (texts) };
    }

    ParameterInfo decibels (const juce::String& id, const char* name, float limit)
    {
        // The range is symmetric around 0 in 1 dB steps. For example, a limit of 25 gives -25..25
        // dB.
        return { id, name, Kind::floating, range (-limit, limit, 1, 1), 0.0f, "dB", {} };
    }

    ParameterInfo hertz (const juce::String& id, const char* name, juce::NormalisableRange<float> r, float defaultValue)
    {
        return { id, name, Kind::floating, r, defaultValue, "Hz", {} };
    }
}

const std::vector<ParameterInfo>& getParameterTable()
{
    // The table is built on first call and kept for the life of the program. Each row holds a
    // reference to its ID string, so those globals must outlive the table.
    static const std::vector<ParameterInfo> table {
        decibels (paramIn, "Input", 20),
        decibels (paramOut, "Output", 20),
        amount (paramMix, "Mix", 100),
        toggle (paramInvertPolarity, "Invert Polarity", false),
        choice (paramUseAlternateSignalPath, "Mode", { "Mode 1", "Mode 2" }),
        amount (paramMagnitude, "Magnitude", 100),
        amount (paramPunch, "Punch"),
        toggle (paramPunchBypass, "Punch - Bypass", true),
        amount (paramBoost, "Boost"),
        hertz (paramBoostFrequency, "Boost - Frequency", range (0, 100, 0.1f, 0.6f), 0),
        toggle (paramBoostBypass, "Boost - Bypass", true),
        choice (paramBoostMode, "Boost - Mode", { "Kick 1", "Kick 2", "Reso", "Snare" }),
        amount (paramBody, "Body"),
        toggle (paramBodyBypass, "Body - Bypass", true),
        amount (paramHeat, "Heat"),
        choice (paramHeatMode, "Heat - Mode", { "Blaze", "Demon", "Flame", "Pyro" }),
        toggle (paramHeatBypass, "Heat - Bypass", true),
        amount (paramSizzle, "Sizzle"),
        toggle (paramSizzleBypass, "Sizzle - Bypass", true),
        choice (paramSizzleMode, "Sizzle - Mode", { "Grit", "Crush", "Exciter" }),
        amount (paramWidth, "Width", 50),
        toggle (paramWidthUseHighPass, "Width - High Pass", false),
        toggle (paramWidthBypass, "Width - Bypass", true),
        hertz (paramWidthFrequency, "Width - Frequency", range (60, 10000, 0.1f, 0.3f), 60),
        amount (paramClip, "Clip"),
        choice (paramClipMode, "Clip - Mode", { "Soft", "Hard" }, 1),
        toggle (paramClipBypass, "Clip - Bypass", true),
        toggle (paramFilterBypass, "Filter - Bypass", true),
        hertz (paramFilterHpf, "Filter - HPF", range (20, 20000, 0.1f, 0.5f), 20),
        hertz (paramFilterLpf, "Filter - LPF", range (20, 20000, 0.1f, 0.5f), 20000),
        { paramFilterTilt, "Filter - Tilt", Kind::floating, range (0, 100, 0.1f, 1), 50, "%", {} },
        toggle (paramEQBypass, "EQ - Bypass", true),
        decibels (paramEQLowShelfGain, "EQ - Low Shelf Gain", 25),
        decibels (paramEQHighShelfGain, "EQ - High Shelf Gain", 25),
        decibels (paramEQLowMidPeakGain, "EQ - Mid Peak Gain", 25),
        hertz (paramEQLowShelfFreq, "EQ - Low Shelf Frequency", range (20, 20000, 1, 0.3f), 50),
        hertz (paramEQLowMidPeakFreq, "EQ - Mid Peak Frequency", range (20, 20000, 1, 0.3f), 195),
        hertz (paramEQHighShelfFreq, "EQ - High Shelf Frequency", range (20, 20000, 1, 0.3f), 5000),
        toggle (paramPower, "Power", true),
    };

    return table;
}

namespace BoostFrequencyText
{
    juce::String fromValue (float position, int boostMode)
    {
        // The value is rounded to whole Hz for display. The mapping from position to Hz belongs to
        // the Boost stage.
        return juce::String (juce::roundToInt (MorvekBoostProcessor::frequencyFor (position, boostMode)));
    }

    float toValue (const juce::String& text, int boostMode)
    {
        // Text that does not begin with a number reads as 0 Hz before being mapped back to a
        // position.
        return MorvekBoostProcessor::positionFor ((float) text.getDoubleValue(), boostMode);
    }
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterInfo& info, std::function<int()> currentBoostMode)
{
    // Every parameter shares version hint 1.
    const juce::ParameterID id { info.id, 1 };

    switch (info.kind)
    {
        case Kind::boolean:
            // OnOffParameter is used in place of a plain bool, so the value reads back as exactly
            // 0 or 1.
            return std::make_unique<OnOffParameter> (id, info.name, info.defaultValue != 0.0f);

        case Kind::choice:
            return std::make_unique<juce::AudioParameterChoice> (id, info.name, info.choices, (int) info.defaultValue);

        case Kind::floating:
            // Only floating rows fall through to the float construction below.
            break;
    }

    auto attributes = juce::AudioParameterFloatAttributes().withLabel (info.label);

    // The match is by address, not by text. Each row's id is a reference to the shared ID string,
    // so this holds only for the row built from paramBoostFrequency.
    if (&info.id == &paramBoostFrequency)
        attributes = attributes
            .withStringFromValueFunction ([currentBoostMode] (float v, int) { return BoostFrequencyText::fromValue (v, currentBoostMode()); })
            .withValueFromStringFunction ([currentBoostMode] (const juce::String& t) { return BoostFrequencyText::toValue (t, currentBoostMode()); });

    return std::make_unique<juce::AudioParameterFloat> (id, info.name, info.range, info.defaultValue, attributes);
}
