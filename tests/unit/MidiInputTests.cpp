// The processor acting on incoming MIDI: mapped messages, MIDI learn and the posted preset and scene calls.

#include <gtest/gtest.h>

#include "processor/models/MidiMappingModel.h"
#include "support/FileFixture.h"
#include "support/MessageLoop.h"
#include "support/MidiMappingFixture.h"

using namespace MidiMappingFixture;

namespace
{
    // Gives each message its own sample position (0, 1, 2 and so on), so the buffer keeps the
    // messages in the order given.
    juce::MidiBuffer buffer (const std::vector<juce::MidiMessage>& messages)
    {
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& m : messages)
            midi.addEvent (m, position++);
        return midi;
    }

    /** The fixture processor with its learn and mapping internals opened up. */
    struct MidiProcessor : StateFixtureProcessor
    {
        using StateFixtureProcessor::handleMidiInput;
        using StateFixtureProcessor::liveSetsEnabled;
        using StateFixtureProcessor::midiMappingsEnabled;

        // Feeds the messages straight to handleMidiInput without any audio.
        void receive (const std::vector<juce::MidiMessage>& messages)
        {
            auto midi = buffer (messages);
            handleMidiInput (midi);
        }

        // Reads the parameter's normalised 0 to 1 value, the scale on which mapped MIDI values are
        // checked.
        float normalised (const juce::String& id) { return parameters.getParameter (id)->getValue(); }
    };

    /** What the host hears of parameter changes: index and normalised value. */
    struct HostSpy : juce::AudioProcessorListener
    {
        // Records each change the host is told of, in order, as parameter index and normalised
        // value.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.push_back ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<std::pair<int, float>> changes;
    };

    // cc defaults to channel 1. The "any channel" case sends on channel 16 to show that the
    // channel is not matched.
    juce::MidiMessage cc (int number, int value, int channel = 1)   { return juce::MidiMessage::controllerEvent (channel, number, value); }
    juce::MidiMessage note (int number, int velocity)               { return juce::MidiMessage::noteOn (1, number, (juce::uint8) velocity); }
    juce::MidiMessage program (int number)                          { return juce::MidiMessage::programChange (1, number); }
}

// makeMapping takes type, signal, data1, number and, if given, a custom value. As the cases bear
// out, type 1 acts on a parameter, and signal 1 matches controllers, 2 program changes and 3
// notes.
TEST (MidiInput, MappedMessagesSetTheirParameterFromTheValueOrAFixedValue)
{
    // "gain" steps in whole dB, so the value the host is told shows the exact value given
    struct Case { const char* what; Mapping mapping; juce::MidiMessage message; std::vector<float> told; float parameter; };
    // A controller value or velocity v gives v / 126, held at 1: 63 gives 0.5 and 127 gives 1.
    // Controller 1 tells the host 1/126, yet the parameter ends at 0. A given custom value of 0 or
    // more is used instead, held to at most 1, so 3 gives 1. Each case that does not match tells
    // the host nothing and leaves gain at 0.25.
    const Case cases[] = {
        { "controller 63 is half way", makeMapping (1, 1, "gain", 7), cc (7, 63), { 0.5f }, 0.5f },
        { "controller 1 is a 126th", makeMapping (1, 1, "gain", 7), cc (7, 1), { 1.0f / 126.0f }, 0.0f },
        { "controller 126 is the top", makeMapping (1, 1, "gain", 7), cc (7, 126), { 1.0f }, 1.0f },
        { "controller 127 is held at the top", makeMapping (1, 1, "gain", 7), cc (7, 127), { 1.0f }, 1.0f },
        { "controller 0 is the bottom", makeMapping (1, 1, "gain", 7), cc (7, 0), { 0.0f }, 0.0f },
        { "any channel", makeMapping (1, 1, "gain", 7), cc (7, 63, 16), { 0.5f }, 0.5f },
        { "fixed value 0", makeMapping (1, 1, "gain", 7, 0), cc (7, 100), { 0.0f }, 0.0f },
        { "fixed value above 1", makeMapping (1, 1, "gain", 7, 3), cc (7, 10), { 1.0f }, 1.0f },
        { "note velocity", makeMapping (1, 3, "gain", 60), note (60, 63), { 0.5f }, 0.5f },
        { "note with fixed value", makeMapping (1, 3, "gain", 60, 1), note (60, 5), { 1.0f }, 1.0f },
        { "other controller", makeMapping (1, 1, "gain", 7), cc (8, 126), {}, 0.25f },
        { "controller mapping ignores notes", makeMapping (1, 1, "gain", 7), note (7, 126), {}, 0.25f },
        { "note mapping ignores controllers", makeMapping (1, 3, "gain", 60), cc (60, 126), {}, 0.25f },
        { "velocity 0 is no note-on", makeMapping (1, 3, "gain", 60), note (60, 0), {}, 0.25f },
        { "note-off", makeMapping (1, 3, "gain", 60), juce::MidiMessage::noteOff (1, 60, (juce::uint8) 100), {}, 0.25f },
        { "program changes never set parameters", makeMapping (1, 2, "gain", 4), program (4), {}, 0.25f },
        { "pitch bend", makeMapping (1, 1, "gain", 7), juce::MidiMessage::pitchWheel (1, 16000), {}, 0.25f },
        { "mapping of another type", makeMapping (0, 1, "gain", 7), cc (7, 126), {}, 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiProcessor processor;
        processor.set ("gain", -10.0f);
        // -10 is 0.25 normalised, the value each unmatched case expects to find again.
        ASSERT_EQ (processor.normalised ("gain"), 0.25f);
        processor.getMidiMappingModel().addMapping (c.mapping);
        HostSpy host;
        // The spy is added after set, so it records only changes caused by the MIDI message.
        processor.addListener (&host);

        processor.receive ({ c.message });

        std::vector<float> told;
        for (const auto& change : host.changes)
            told.push_back (change.second);
        EXPECT_EQ (told, c.told);
        EXPECT_FLOAT_EQ (processor.normalised ("gain"), c.parameter);
        // The spy was declared after the processor and is destroyed first, so it is removed here.
        processor.removeListener (&host);
    }
}

TEST (MidiInput, OnlyTheLastMappingForAMessageActs)
{
    MidiProcessor processor;
    processor.set ("gain", -10.0f);
    auto& model = processor.getMidiMappingModel();
    // Controller 7 has two mappings, gain and then mode. Only the later one, mode, acts, and
    // controller value 126 takes mode to its top value of 2. Controller 8's mapping names no
    // parameter, so it sets nothing.
    model.addMapping (makeMapping (1, 1, "gain", 7));
    model.addMapping (makeMapping (1, 1, "mode", 7));
    model.addMapping (makeMapping (1, 1, "no such parameter", 8));
    model.addMapping (makeMapping (1, 1, "gain", 9));

    processor.receive ({ cc (7, 126), cc (8, 126) });

    EXPECT_EQ (processor.get ("mode"), 2.0f);
    EXPECT_EQ (processor.get ("gain"), -10.0f) << "the earlier mapping for controller 7, and one naming no parameter, do nothing";
}

TEST (MidiInput, ParameterChangesReachTheHostAndListeners)
{
    HostSpy host;

    MidiProcessor processor;
    processor.addListener (&host);
    processor.getMidiMappingModel().addMapping (makeMapping (1, 1, "gain", 7));
    // The flag is cleared first, so if it is set afterwards, the MIDI change set it.
    processor.getPresetManager().setPresetChanged (false);

    processor.receive ({ cc (7, 63) });

    const int gainIndex = processor.getParameterTree().getParameter ("gain")->getParameterIndex();
    // One change only: the gain parameter's index with 0.5 for controller value 63.
    EXPECT_EQ (host.changes, (std::vector<std::pair<int, float>> { { gainIndex, 0.5f } }));
    EXPECT_TRUE (processor.getPresetManager().isPresetChanged());
    processor.removeListener (&host);
}

//==============================================================================
TEST (MidiLearn, CompletesOnTheFirstSuitableMessageAndAppendsACopy)
{
    // learned is the described mapping expected in the model, empty for none; templateLastValue is
    // the lastValue the armed template holds after the messages.
    struct Case { const char* what; Mapping templateMapping; std::vector<juce::MidiMessage> messages;
                  juce::String learned; bool stillArmed; int templateLastValue; };
    // A controller learns signal 1 and its number. A note learns signal 3 and records its
    // velocity, 77, in the template's lastValue, while the appended copy keeps -1. A program
    // change completes only a type 2 template. Velocity 0, note-off and pitch bend leave the
    // template armed.
    const Case cases[] = {
        { "controller", makeMapping (1, 0, "gain", -1), { cc (21, 90) }, "1 1 gain 21 -1 -1", false, -1 },
        { "note keeps the velocity in the template only", makeMapping (1, 0, "gain", -1, 3), { note (64, 77) }, "1 3 gain 64 3 -1", false, 77 },
        { "program change is ignored for a parameter", makeMapping (1, 0, "gain", -1), { program (5) }, {}, true, -1 },
        { "then a controller completes it", makeMapping (1, 0, "gain", -1), { program (5), cc (2, 1) }, "1 1 gain 2 -1 -1", false, -1 },
        { "program change learns a live action", makeMapping (2, 0, "liveScene", -1, 4), { program (5) }, "2 2 liveScene 5 4 -1", false, -1 },
        { "velocity 0, note-off and pitch bend leave it pending", makeMapping (1, 0, "gain", -1),
          { note (64, 0), juce::MidiMessage::noteOff (1, 64), juce::MidiMessage::pitchWheel (1, 0) }, {}, true, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MidiProcessor processor;
        processor.armMidiLearn (c.templateMapping);
        EXPECT_TRUE (processor.isMidiLearnArmed());

        processor.receive (c.messages);

        // listOf describes each mapping as type, signal, data1, number, custom value and
        // lastValue.
        EXPECT_EQ (listOf (processor.getMidiMappingModel()), c.learned.isEmpty() ? juce::StringArray() : juce::StringArray { c.learned });
        EXPECT_EQ (processor.isMidiLearnArmed(), c.stillArmed);
        EXPECT_EQ (processor.getMidiLearnMapping().lastValue, c.templateLastValue);
    }
}

TEST (MidiLearn, TheLearningMessageSetsNothingButTheNextOneDoes)
{
    MidiProcessor processor;
    processor.set ("gain", -10.0f);
    processor.armMidiLearn (makeMapping (1, 0, "gain", -1));

    // Controller value 126 completes the learn but does not move gain.
    processor.receive ({ cc (7, 126) });
    EXPECT_EQ (processor.get ("gain"), -10.0f);

    processor.receive ({ cc (7, 0) });
    // The learned mapping now answers controller 7, and value 0 takes gain to its bottom, -20.
    EXPECT_EQ (processor.get ("gain"), -20.0f);
}

TEST (MidiLearn, ArmingAgainReplacesTheTemplateAndCancelEndsIt)
{
    MidiProcessor processor;
    auto first = makeMapping (1, 0, "gain", -1);
    first.lastValue = 5;
    processor.armMidiLearn (first);
    // The second template replaces the first one whole, so the lastValue of 5 is gone as well.
    processor.armMidiLearn (makeMapping (2, 0, "liveNextGroup", -1));
    EXPECT_EQ (describe (processor.getMidiLearnMapping()), "2 0 liveNextGroup -1 -1 -1");

    processor.cancelMidiLearn();
    // With learn cancelled, this controller is neither learned nor mapped.
    processor.receive ({ cc (1, 1) });

    EXPECT_FALSE (processor.isMidiLearnArmed());
    EXPECT_TRUE (processor.getMidiMappingModel().mappings.isEmpty());
}

TEST (MidiInput, PresetMappingLoadsTheFileItNamesWhenThePostedCallRuns)
{
    TempFolder temp;
    const auto first = writePreset (temp / "first.kestrune", 4.0f);
    const auto second = writePreset (temp / "second.kestrune", 8.0f);

    MidiProcessor processor;
    auto& model = processor.getMidiMappingModel();
    // Type 3 mappings name a preset file. Both answer number 36, the first for notes and the
    // second for controllers.
    model.addMapping (makeMapping (3, 3, first.getFullPathName(), 36));
    model.addMapping (makeMapping (3, 1, first.getFullPathName(), 36));

    // The controller matches the signal 1 mapping, yet no preset loads even after the posted calls
    // run.
    processor.receive ({ cc (36, 100) });
    ASSERT_TRUE (runPostedCalls());
    // Gain 0 is the value this check expects of a fresh processor, so neither preset was loaded.
    EXPECT_EQ (processor.get ("gain"), 0.0f) << "controllers never load presets";

    processor.receive ({ note (36, 100) });
    EXPECT_EQ (processor.get ("gain"), 0.0f) << "the load waits for the message thread";
    // data1 is changed between the note and the run of the posted call. The gain of 8 below shows
    // that the load reads the mapping's file when the call runs, not when the note came.
    model.mappings[0]->data1 = second.getFullPathName();
    ASSERT_TRUE (runPostedCalls());

    EXPECT_EQ (processor.get ("gain"), 8.0f);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetFile(), second);
}

TEST (MidiInput, GroupStepsStayWithinTheGridAndFollowTheActiveScene)
{
    MidiProcessor processor;
    auto& model = processor.getMidiMappingModel();
    // livePrevGroup and liveNextGroup step the browsed group; a live action with another name does
    // nothing.
    model.addMapping (makeMapping (2, 1, "livePrevGroup", 1));
    model.addMapping (makeMapping (2, 1, "liveNextGroup", 2));
    model.addMapping (makeMapping (2, 2, "liveNextGroup", 3));
    model.addMapping (makeMapping (2, 1, "liveSomethingElse", 4));
    auto& live = processor.getLiveModel();
    live.activeGroup = 1;
    live.activeScene = 4;

    // Group steps take effect during receive, without any posted calls being run.
    processor.receive ({ cc (1, 0) });
    EXPECT_EQ (live.browsedGroup, 0) << "no step below group 0";
    EXPECT_EQ (live.browsedScene, -1);

    processor.receive ({ cc (2, 0) });
    EXPECT_EQ (live.browsedGroup, 1);
    EXPECT_EQ (live.browsedScene, 4) << "browsing the active group shows its active scene";

    // Twelve steps from group 1 would pass group 9; browsing stops there, and group 9 is not the
    // active group, so browsedScene is -1.
    for (int i = 0; i < 12; ++i)
        processor.receive ({ program (3) });
    EXPECT_EQ (live.browsedGroup, 9) << "no step above group 9";
    EXPECT_EQ (live.browsedScene, -1);

    // The controller's action name is unknown, and the note does not match the program-change
    // mapping, so the group stays at 9.
    processor.receive ({ cc (4, 0), note (3, 10) });
    EXPECT_EQ (live.browsedGroup, 9);
}

TEST (MidiInput, LiveSceneSelectsInTheGroupBrowsedWhenTheCallRuns)
{
    TempFolder temp;
    const auto preset = writePreset (temp / "scene.kestrune", -4.0f);

    MidiProcessor processor;
    auto& live = processor.getLiveModel();
    // Only group 2, scene 3 has a preset, so the gain of -4 below shows which scene was selected.
    live.groups[2]->scenes[3]->preset = preset;
    auto& model = processor.getMidiMappingModel();
    model.addMapping (makeMapping (2, 1, "liveScene", 10, 3));
    model.addMapping (makeMapping (2, 3, "liveNextGroup", 11));

    // The scene message comes first, yet the two group steps after it decide the group, because
    // the selection is posted and reads the browsed group when it runs.
    processor.receive ({ cc (10, 0), note (11, 1), note (11, 1) });
    EXPECT_EQ (live.activeScene, -1);

    ASSERT_TRUE (runPostedCalls());
    EXPECT_EQ (live.activeGroup, 2);
    EXPECT_EQ (live.activeScene, 3);
    EXPECT_EQ (processor.get ("gain"), -4.0f);
}

TEST (MidiInput, NoPostedCallRunsAfterTheProcessorIsGone)
{
    TempFolder temp;
    const auto preset = writePreset (temp / "scene.kestrune", -4.0f);

    // a processor that would notice a scene selection reaching it after its destruction
    static int selectionsHeard = 0;
    // selectionsHeard is static so this local class can use it; a local class cannot reach the
    // function's automatic variables.
    struct Counting : MidiProcessor
    {
        // Counts each selection that reaches the processor, then passes it on.
        void liveSceneChanged (int sceneIndex, int groupIndex) override
        {
            ++selectionsHeard;
            MidiProcessor::liveSceneChanged (sceneIndex, groupIndex);
        }
    };

    std::vector<juce::String> log;
    // The listener adds its name to log on each notice, so an empty log shows that no mapping
    // notice ran.
    CountingListener listener (log, "listener");

    {
        Counting processor;
        processor.getLiveModel().groups[0]->scenes[1]->preset = preset;
        auto& model = processor.getMidiMappingModel();
        model.addMapping (makeMapping (2, 1, "liveScene", 10, 1));
        model.addMapping (makeMapping (3, 3, preset.getFullPathName(), 12));
        model.addListener (&listener);

        // While learn is armed, the first controller is learned and appends a mapping; the next
        // two messages post a scene selection and a preset load. All three calls are still waiting
        // when the block ends and the processor is destroyed.
        processor.armMidiLearn (makeMapping (1, 0, "gain", -1));
        processor.receive ({ cc (30, 1), cc (10, 0), note (12, 9) });
    }

    ASSERT_TRUE (runPostedCalls());
    EXPECT_EQ (selectionsHeard, 0);
    EXPECT_TRUE (log.empty());
}
