// The parameter table as the processor builds it.

#include <gtest/gtest.h>

#include "processor/KestruneMorvekAudioProcessor.h"
#include "processor/ParameterIDs.h"
#include "processor/ParameterTable.h"
#include "support/ProcessorDriving.h"

namespace
{
    using ProcessorDriving::setParameter;

    // One parameter as the host should see it. The table lists all 39 parameters in the
    // processor's creation order, and the tests match parameters to rows by position.
    struct Row
    {
        // The parameter ID, also used as the id property of each PARAM child in the saved state.
        const char* id;
        // The name as the host shows it, read with room for 100 characters.
        const char* name;
        // The default in the parameter's own units (dB, %, Hz, a bool's 0 or 1, or a choice's
        // index), not normalised.
        float defaultValue;
        // The unit label. An empty label marks a bool or a choice, which is how the first test
        // tells the kinds apart.
        const char* label;
        float steps;        // a float's interval; a bool's or choice's number of states
    };

    // creation order, which is the order the host lists them in
    const Row expectedRows[] = {
        { "paramIn", "Input", 0, "dB", 1 },
        { "paramOut", "Output", 0, "dB", 1 },
        { "paramMix", "Mix", 100, "%", 1 },
        { "paramInvertPolarity", "Invert Polarity", 0, "", 2 },
        { "paramUseAlternateSignalPath", "Mode", 0, "", 2 },
        { "paramMagnitude", "Magnitude", 100, "%", 1 },
        { "paramPunch", "Punch", 0, "%", 1 },
        { "paramPunchBypass", "Punch - Bypass", 1, "", 2 },
        { "paramBoost", "Boost", 0, "%", 1 },
        { "paramBoostFrequency", "Boost - Frequency", 0, "Hz", 0.1f },
        { "paramBoostBypass", "Boost - Bypass", 1, "", 2 },
        { "paramBoostMode", "Boost - Mode", 0, "", 4 },
        { "paramBody", "Body", 0, "%", 1 },
        { "paramBodyBypass", "Body - Bypass", 1, "", 2 },
        { "paramHeat", "Heat", 0, "%", 1 },
        { "paramHeatMode", "Heat - Mode", 0, "", 4 },
        { "paramHeatBypass", "Heat - Bypass", 1, "", 2 },
        { "paramSizzle", "Sizzle", 0, "%", 1 },
        { "paramSizzleBypass", "Sizzle - Bypass", 1, "", 2 },
        { "paramSizzleMode", "Sizzle - Mode", 0, "", 3 },
        { "paramWidth", "Width", 50, "%", 1 },
        { "paramWidthUseHighPass", "Width - High Pass", 0, "", 2 },
        { "paramWidthBypass", "Width - Bypass", 1, "", 2 },
        { "paramWidthFrequency", "Width - Frequency", 60, "Hz", 0.1f },
        { "paramClip", "Clip", 0, "%", 1 },
        { "paramClipMode", "Clip - Mode", 1, "", 2 },
        { "paramClipBypass", "Clip - Bypass", 1, "", 2 },
        { "paramFilterBypass", "Filter - Bypass", 1, "", 2 },
        { "paramFilterHpf", "Filter - HPF", 20, "Hz", 0.1f },
        { "paramFilterLpf", "Filter - LPF", 20000, "Hz", 0.1f },
        { "paramFilterTilt", "Filter - Tilt", 50, "%", 0.1f },
        { "paramEQBypass", "EQ - Bypass", 1, "", 2 },
        { "paramEQLowShelfGain", "EQ - Low Shelf Gain", 0, "dB", 1 },
        { "paramEQHighShelfGain", "EQ - High Shelf Gain", 0, "dB", 1 },
        { "paramEQLowMidPeakGain", "EQ - Mid Peak Gain", 0, "dB", 1 },
        { "paramEQLowShelfFreq", "EQ - Low Shelf Frequency", 50, "Hz", 1 },
        { "paramEQLowMidPeakFreq", "EQ - Mid Peak Frequency", 195, "Hz", 1 },
        { "paramEQHighShelfFreq", "EQ - High Shelf Frequency", 5000, "Hz", 1 },
        { "paramPower", "Power", 1, "", 2 },
    };
}

// Any parameter added, removed or moved in the processor must be added, removed or moved in the
// table too, because rows are matched by position.
TEST (ParameterTable, TheProcessorOffersTheTableInOrder)
{
    KestruneMorvekAudioProcessor p;
    const auto& list = p.getParameters();
    // The count is asserted first, so expectedRows[i] below never reads past the table.
    ASSERT_EQ (list.size(), (int) std::size (expectedRows));

    for (int i = 0; i < list.size(); ++i)
    {
        const auto& row = expectedRows[i];
        // The ID, range and conversions come from RangedAudioParameter. The ASSERT stops the test
        // at a parameter of any other kind.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (list[i]);
        ASSERT_NE (parameter, nullptr);
        // Tags every failure below with the parameter's ID.
        SCOPED_TRACE (row.id);

        EXPECT_EQ (parameter->getParameterID(), row.id);
        // Every parameter carries version hint 1.
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // Asks for up to 100 characters, so no name is shortened before the comparison.
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label);
        // The default and current values are normalised, and converting them back gives real
        // units. For example, Mix's normalised default comes back as 100 %.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue);
        // A freshly built processor holds every parameter at its default.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), row.defaultValue);
        if (row.label[0] != 0)   // floats step by their interval and show the host a continuous control
        {
            // The interval is compared exactly: 0.1 for the Boost, Width and filter frequencies
            // and for Tilt, 1 for the rest.
            EXPECT_EQ (parameter->getNormalisableRange().interval, row.steps);
            // A float shows the host JUCE's default step count, that is, a continuous control.
            EXPECT_EQ (parameter->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
        }
        else
        {
            // Bools have 2 states; Boost and Heat modes have 4, and Sizzle mode has 3.
            EXPECT_EQ (parameter->getNumSteps(), (int) row.steps);
        }
        // on/off switches are JUCE's own bool parameters, which is what a host's wrapper expects
        const bool onOff = juce::String (row.name).endsWith (" - Bypass") || juce::StringArray { "Invert Polarity", "Width - High Pass", "Power" }.contains (row.name);
        // Mode and Clip - Mode also have two states but are choices, so the expected kind comes
        // from the name list, not from the step count.
        EXPECT_EQ (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr, onOff);
        EXPECT_EQ (parameter->isBoolean(), onOff);
        // Every parameter can be automated by the host, and none is a meta parameter.
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
    }
}

// Checks the skew of each skewed range exactly, and the display texts of every choice.
TEST (ParameterTable, SkewedRangesAndChoiceTextsAreAsListed)
{
    KestruneMorvekAudioProcessor p;
    auto& tree = p.getParameterTree();

    struct Skew { const juce::String& id; float skew; };
    // A skew of 1.0 maps Tilt linearly; the frequency ranges are skewed by the listed factors.
    for (auto s : { Skew { paramBoostFrequency, 0.6f }, Skew { paramWidthFrequency, 0.3f }, Skew { paramFilterHpf, 0.5f },
                    Skew { paramFilterLpf, 0.5f }, Skew { paramEQLowShelfFreq, 0.3f }, Skew { paramFilterTilt, 1.0f } })
        EXPECT_EQ (tree.getParameterRange (s.id).skew, s.skew) << s.id;

    // Reads a choice parameter's list of texts by its ID.
    auto choices = [&] (const juce::String& id) { return dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter (id))->choices; };
    EXPECT_EQ (choices (paramUseAlternateSignalPath), juce::StringArray ({ "Mode 1", "Mode 2" }));
    EXPECT_EQ (choices (paramBoostMode), juce::StringArray ({ "Kick 1", "Kick 2", "Reso", "Snare" }));
    EXPECT_EQ (choices (paramHeatMode), juce::StringArray ({ "Blaze", "Demon", "Flame", "Pyro" }));
    EXPECT_EQ (choices (paramSizzleMode), juce::StringArray ({ "Grit", "Crush", "Exciter" }));
    EXPECT_EQ (choices (paramClipMode), juce::StringArray ({ "Soft", "Hard" }));
}

// Checks that the Boost Frequency text depends on the current Boost Mode, both when shown and when
// parsed.
TEST (ParameterTable, BoostFrequencyShowsHertzForTheCurrentMode)
{
    KestruneMorvekAudioProcessor p;
    auto* frequency = p.getParameterTree().getParameter (paramBoostFrequency);
    // The position is in the parameter's own units. It is normalised before getText, so the text
    // reflects only the parameter's current mapping.
    auto textAt = [&] (float position) { return frequency->getText (frequency->convertTo0to1 (position), 0); };

    struct Case { int mode; float position; const char* text; };
    // The bottom shows 17 in every mode. The top shows 1046 in modes 0, 1 and 3 but only 300 in
    // mode 2. Position 40 gives 429 in mode 0 and 130 in mode 2, so the mode changes the whole
    // mapping, not just its end.
    for (auto c : { Case { 0, 0, "17" }, Case { 0, 100, "1046" }, Case { 1, 100, "1046" }, Case { 3, 100, "1046" },
                    Case { 2, 0, "17" }, Case { 2, 100, "300" }, Case { 2, 40, "130" }, Case { 0, 40, "429" } })
    {
        // The mode is set before each reading, because the text is computed from whatever mode is
        // current at the time of the call.
        setParameter (p, paramBoostMode, (float) c.mode);
        EXPECT_EQ (textAt (c.position), c.text) << "mode " << c.mode << " at " << c.position;
    }

    setParameter (p, paramBoostMode, 2.0f);
    // Parsing follows the mode as well: "300" is the top in mode 2, while "1046" is the top in
    // mode 0.
    EXPECT_FLOAT_EQ (frequency->getValueForText ("300"), 1.0f);
    EXPECT_FLOAT_EQ (frequency->getValueForText ("17"), 0.0f);
    setParameter (p, paramBoostMode, 0.0f);
    EXPECT_FLOAT_EQ (frequency->getValueForText ("1046"), 1.0f);
}

// Checks the state tree's root type and that its PARAM children appear in creation order.
TEST (ParameterTable, TheStateListsEveryParameterInCreationOrder)
{
    KestruneMorvekAudioProcessor p;
    const auto state = p.getParameterTree().copyState();
    // The root type "kestrune_morvek" is also the root tag a preset file must have to be listed by
    // the preset bar.
    EXPECT_EQ (state.getType().toString(), "kestrune_morvek");
    ASSERT_EQ (state.getNumChildren(), (int) std::size (expectedRows));

    for (int i = 0; i < state.getNumChildren(); ++i)
    {
        EXPECT_EQ (state.getChild (i).getType().toString(), "PARAM");
        // Each child's id property matches the table row at the same position.
        EXPECT_EQ (state.getChild (i).getProperty ("id").toString(), expectedRows[i].id);
    }
}

// Checks that on/off parameters hold exactly 0 or 1 after host writes and after state restores.
TEST (ParameterTable, OnOffParametersHoldExactlyZeroOrOneWhateverTheHostSends)
{
    KestruneMorvekAudioProcessor p;
    std::vector<juce::AudioParameterBool*> switches;
    for (auto* parameter : p.getParameters())
        if (auto* b = dynamic_cast<juce::AudioParameterBool*> (parameter))
            switches.push_back (b);
    // Twelve switches: the nine rows ending in " - Bypass", plus Invert Polarity, Width - High
    // Pass and Power.
    ASSERT_EQ (switches.size(), 12u);

    // what a host sends is read as on at 0.5 and above
    for (auto* s : switches)
        for (auto [sent, held] : { std::pair { 0.655f, 1.0f }, std::pair { 0.2f, 0.0f }, std::pair { 0.888f, 1.0f },
                                   std::pair { 0.5f, 1.0f }, std::pair { 0.49f, 0.0f }, std::pair { 1.0f, 1.0f } })
        {
            s->setValueNotifyingHost (sent);
            // The cast to the base class reaches getValue, which AudioParameterBool keeps private.
            // 0.655 and 0.888 read as 1, 0.2 and 0.49 as 0, and exactly 0.5 as 1.
            EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (s)->getValue(), held) << s->getName (100) << " sent " << sent;
            EXPECT_EQ (s->get(), held == 1.0f) << s->getName (100) << " sent " << sent;
        }

    // a restore that finds the switch already on or off leaves it exactly at the saved value
    std::vector<juce::MemoryBlock> saved;
    // Saves three states in which all switches are on, off and on.
    for (float sent : { 0.655f, 0.2f, 0.888f })
    {
        for (auto* s : switches)
            s->setValueNotifyingHost (sent);
        saved.emplace_back();
        p.getStateInformation (saved.back());
    }

    const float expected[] = { 1.0f, 0.0f, 1.0f };
    // The switches are on when restoring starts. The order makes each restore find them in a given
    // state: on→on, on→off, off→on, then on→on twice and on→off. Same-value restores are covered
    // as well as changes.
    for (int restore : { 0, 1, 2, 0, 2, 1 })
    {
        // Each restore must land the switches exactly on the saved 0 or 1.
        p.setStateInformation (saved[(size_t) restore].getData(), (int) saved[(size_t) restore].getSize());
        for (auto* s : switches)
            EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (s)->getValue(), expected[restore]) << s->getName (100) << " after restoring state " << restore;
    }
}
