// The editor base's panels: built, wired to the processor, placed, and shown only while the
// processor waits for a MIDI learn.

#include "support/DialogAnswers.h"
#include "support/PanelRender.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    /** The product's processor with its feature switches and hooks open to the test. */
    struct OpenProcessor : KestruneMorvekAudioProcessor
    {
        // Both switches default to off, which gives the product's menu with only Presets.
        OpenProcessor (bool liveSets = false, bool mappings = false)
        {
            liveSetsEnabled = liveSets;
            midiMappingsEnabled = mappings;
        }

        // The overrides count what the editor passes on, so tests can see it reached the
        // processor.
        void onInputCalibrationCancelled() override { ++calibrationCancels; }
        void onTempoChanged (double bpm) override { tempos.push_back (bpm); }

        int calibrationCancels = 0;
        std::vector<double> tempos;
    };

    struct EditorPanels : ::testing::Test
    {
        // The settings file is removed before and after each test so nothing saved by one editor
        // is read by the next.
        void SetUp() override    { PluginSettings::getDefaultSettingsFile().deleteFile(); }
        void TearDown() override { PluginSettings::getDefaultSettingsFile().deleteFile(); dismissAlerts(); }
    };

    // One message at sample 0 goes through the processor's MIDI input, where an armed learn takes
    // it.
    void learn (KestruneMorvekAudioProcessor& processor, const MidiMessage& message)
    {
        MidiBuffer midi;
        midi.addEvent (message, 0);
        processor.handleMidiInput (midi);
    }

    // Only the header texts, without brackets, in menu order.
    StringArray headersOf (const PopupMenu& menu)
    {
        StringArray headers;

        for (PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().isSectionHeader)
                headers.add (it.getItem().text);

        return headers;
    }
}

TEST_F (EditorPanels, thePanelsAreBuiltHiddenAndTheBarAndTempoBoxHaveNoParent)
{
    OpenProcessor processor;
    TestEditor editor (processor);

    EXPECT_EQ (editor.presetBar.getParentComponent(), nullptr);
    EXPECT_TRUE (editor.presetBar.getBounds().isEmpty());
    EXPECT_EQ (editor.tempoBox.getParentComponent(), nullptr);
    EXPECT_EQ (editor.tempoBox.getTooltip(), "Host BPM Sync");

    // The casts let one initializer list hold the four differently typed panels.
    for (Component* panel : { (Component*) &editor.midiMappingsComponent, (Component*) &editor.midiLearnComponent,
                              (Component*) &editor.inputCalibrationComponent, (Component*) &editor.aboutComponent })
    {
        EXPECT_EQ (panel->getParentComponent(), &editor.mainContainer);
        EXPECT_FALSE (panel->isVisible());
    }

    EXPECT_EQ (editor.midiMappingsComponent.model, &processor.getMidiMappingModel());
    EXPECT_EQ (editor.inputCalibrationComponent.listener, &editor);

    // the mapping view covers the whole canvas (transform scaling keeps the content at 1.0)
    EXPECT_EQ (editor.midiMappingsComponent.getBounds(), Rectangle<int> (0, 0, 1300, 665));

    // the generic bar follows preset loads all the same
    EXPECT_EQ (editor.presetBar.presetSelection->presetNameLabel.getText(), "Default");
}

// With transform scaling off, size 1 shrinks the mapping view's bounds by 0.8: 1300 × 665 becomes
// 1040 × 532.
TEST_F (EditorPanels, theMappingViewTakesTheScaledCanvasWithoutTransformScaling)
{
    OpenProcessor processor;
    TestEditor editor (processor, false);
    editor.applyGuiSize (1);
    EXPECT_EQ (editor.midiMappingsComponent.getBounds(), Rectangle<int> (0, 0, 1040, 532));
}

TEST_F (EditorPanels, theMenuHoldsOnlyPresetsInTheProductAndEachSwitchAddsItsSection)
{
    struct Case { bool live, midi; StringArray headers; };

    // A new processor for each case, since the switches are set only in its constructor.
    for (const auto& c : { Case { false, false, { "Presets" } },
                           Case { true, false, { "Presets", "Live" } },
                           Case { false, true, { "Presets", "MIDI" } },
                           Case { true, true, { "Presets", "Live", "MIDI" } } })
    {
        OpenProcessor processor (c.live, c.midi);
        TestEditor editor (processor);
        EXPECT_EQ (headersOf (*editor.editorMenu), c.headers);
    }
}

TEST_F (EditorPanels, theLearnPanelShowsWithinATickWhileALearnIsArmedAndStays)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    auto& panel = editor.midiLearnComponent;

    // Each direct onTimer call stands for one tick, so nothing waits on a real timer.
    editor.onTimer();
    EXPECT_FALSE (panel.isVisible()) << "nothing armed, nothing shown";

    processor.armMidiLearn ({});
    editor.onTimer();
    ASSERT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getBounds(), editor.mainContainer.getLocalBounds());
    EXPECT_EQ (panel.getLineText(), "Listening...");
    // The last child is drawn on top, so this checks the panel covers its siblings.
    EXPECT_EQ (editor.mainContainer.getChildComponent (editor.mainContainer.getNumChildComponents() - 1), &panel)
        << "the panel must cover the others";

    // Five more ticks while still armed: the panel stays and its text doesn't change.
    for (int tick = 0; tick < 5; ++tick)
        editor.onTimer();

    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getLineText(), "Listening...");
    keepRenderForLooking (renderPanel (editor), "editor-midi-learn");
}

TEST_F (EditorPanels, aCompletedLearnIsReportedByKindNumberAndNoteName)
{
    struct Case { MidiMessage message; const char* line; };

    // The CC line has two spaces before "detected"; note 60 is named C3, so middle C counts as
    // octave 3.
    for (const auto& c : { Case { MidiMessage::controllerEvent (1, 74, 90), "CC #74  detected" },
                           Case { MidiMessage::noteOn (1, 60, (uint8) 100), "Note #60 (C3) detected" } })
    {
        OpenProcessor processor;
        TestEditor editor (processor);
        QBXMidiMapping target;
        target.type = QBXMidiMapping::setParameter;
        processor.armMidiLearn (target);
        // This tick shows the panel while armed; without it the completed learn would go
        // unreported, as the next test shows.
        editor.onTimer();

        learn (processor, c.message);
        ASSERT_FALSE (processor.isMidiLearnArmed());
        editor.onTimer();
        EXPECT_EQ (editor.midiLearnComponent.getLineText(), c.line);
        EXPECT_TRUE (editor.midiLearnComponent.isVisible()) << "it hides only after the show time";
    }
}

TEST_F (EditorPanels, aLearnCompletedWhileThePanelIsHiddenShowsNothing)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    processor.armMidiLearn ({});
    learn (processor, MidiMessage::controllerEvent (1, 7, 1));

    // No tick came between arming and learning, so the panel was never shown and nothing is
    // reported.
    editor.onTimer();
    EXPECT_FALSE (editor.midiLearnComponent.isVisible());
    EXPECT_FALSE (editor.midiLearnComponent.detected);
}

TEST_F (EditorPanels, cancelOnThePanelDisarmsTheLearnAndThePanelStaysAway)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    processor.armMidiLearn ({});
    editor.onTimer();
    ASSERT_TRUE (editor.midiLearnComponent.isVisible());

    editor.midiLearnComponent.buttonClicked (&editor.midiLearnComponent.cancelButton);
    EXPECT_FALSE (processor.isMidiLearnArmed());
    editor.onTimer();
    EXPECT_FALSE (editor.midiLearnComponent.isVisible());
}

TEST_F (EditorPanels, aNewLearnListensAgainAfterAnEarlierOneWasReported)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    processor.armMidiLearn ({});
    editor.onTimer();
    learn (processor, MidiMessage::controllerEvent (1, 7, 1));
    editor.onTimer();
    ASSERT_EQ (editor.midiLearnComponent.getLineText(), "CC #7  detected");
    // Hidden by hand in place of waiting out the show time.
    editor.midiLearnComponent.setVisible (false);

    processor.armMidiLearn ({});
    editor.onTimer();
    EXPECT_TRUE (editor.midiLearnComponent.isVisible());
    EXPECT_EQ (editor.midiLearnComponent.getLineText(), "Listening...");
}

// The armed state lives in the processor, so the second editor's first tick shows the panel even
// though the first editor is gone.
TEST_F (EditorPanels, aLearnStillArmedWhenAnEditorClosesShowsInTheNextOne)
{
    OpenProcessor processor;
    processor.armMidiLearn ({});
    {
        TestEditor first (processor);
    }

    TestEditor second (processor);
    second.onTimer();
    EXPECT_TRUE (second.midiLearnComponent.isVisible());
}

TEST_F (EditorPanels, theCalibrationOverlaysCancelReachesTheProcessor)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    // Shown by hand; cancel must both hide it and tell the processor once.
    editor.inputCalibrationComponent.setVisible (true);

    editor.inputCalibrationComponent.buttonClicked (&editor.inputCalibrationComponent.cancelButton);
    EXPECT_EQ (processor.calibrationCancels, 1);
    EXPECT_FALSE (editor.inputCalibrationComponent.isVisible());
}

TEST_F (EditorPanels, thePresetCommandsOfTheMenuActOnTheEditorsPresetBar)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    auto scripted = std::make_unique<ScriptedFileChoosers>();
    auto* choosers = scripted.get();
    editor.presetBar.fileChoosers = std::move (scripted);

    // Every item with that text is run, at the menu's top level.
    for (PopupMenu::MenuItemIterator it (*editor.editorMenu); it.next();)
        if (it.getItem().text == "Load preset...")
            it.getItem().action();

    ASSERT_TRUE (choosers->isOpen());
    EXPECT_EQ (choosers->last().title, "Load preset");
    EXPECT_EQ (choosers->last().startingFolder, processor.getPresetManager().getPresetsFolder());
    choosers->cancel();
}

TEST_F (EditorPanels, theTempoBoxsChangesReachTheProcessor)
{
    OpenProcessor processor;
    TestEditor editor (processor);
    // The box posts its first tempo during construction; running the posted calls delivers it, and
    // exactly one 120 must arrive.
    runPostedCalls();
    ASSERT_EQ (processor.tempos, std::vector<double> { 120.0 }) << "the box tells its first tempo once";

    // A synchronous notification, so the processor has 96 before the next line checks it.
    editor.tempoBox.slider.setValue (96.0, sendNotificationSync);
    EXPECT_EQ (processor.tempos.back(), 96.0);
}
