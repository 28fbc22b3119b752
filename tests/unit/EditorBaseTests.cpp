// The editor shell: window sizes and scaling, the saved size, the double-click shortcut, the
// processor's editor-visible flag, parameter lookup for the host and the hint bubble.

#include "support/MessageLoop.h"
#include "support/TestEditor.h"
#include "support/UiEvents.h"

#include "processor/AppFolders.h"
#include "processor/ParameterIDs.h"
#include "ui/attachments/QBXSliderAttachment.h"
#include "ui/widgets/QBXLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace juce;

namespace
{
    // Looked up afresh on each call, so every helper and test uses the same location
    // PluginSettings reports; tests delete, write and read the settings only through this path.
    File settingsFile() { return PluginSettings::getDefaultSettingsFile(); }

    /** Each test starts without a settings file and leaves none behind. */
    struct EditorBase : ::testing::Test
    {
        // Deleting first makes "no settings" the starting state, which the tests that expect the
        // Medium default rely on; TearDown deletes again so a file written when an editor closes
        // does not reach the next test.
        void SetUp() override    { settingsFile().deleteFile(); }
        void TearDown() override { settingsFile().deleteFile(); }

        // Every TestEditor in a test shares this processor; editors made in inner scopes are
        // destroyed before it, which lets tests check what closing an editor writes to disk or
        // clears on the processor.
        KestruneMorvekAudioProcessor processor;
    };

    // The folder is created before writing so the file can be put in place even when no settings
    // were ever saved.
    void writeSettings (const String& text)
    {
        // ASSERT_TRUE in a void helper returns only from this helper when it fails, so the calling
        // test goes on with whatever file is present.
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    // Reads the file as the next editor would see it after the current one has closed.
    int savedSize()
    {
        const auto xml = parseXML (settingsFile());
        // Gives -1 when the file does not parse as XML or the gui element has no size attribute,
        // so "nothing saved" can be told apart from a saved id.
        return xml == nullptr ? -1 : xml->getChildByName ("gui")->getIntAttribute ("size", -1);
    }

    /** The product's processor as a given plug-in format creates it. */
    std::unique_ptr<KestruneMorvekAudioProcessor> processorIn (AudioProcessor::WrapperType type)
    {
        // setTypeOfNextNewPlugin is static state that the next processor constructor reads;
        // resetting it to Undefined right after construction keeps later processors from taking on
        // this format.
        AudioProcessor::setTypeOfNextNewPlugin (type);
        auto p = std::make_unique<KestruneMorvekAudioProcessor>();
        AudioProcessor::setTypeOfNextNewPlugin (AudioProcessor::wrapperType_Undefined);
        return p;
    }

    void setParameter (AudioProcessor& p, const String& id, float value)
    {
        // The value is given in the parameter's own range and turned into 0..1 with convertTo0to1,
        // because setValueNotifyingHost takes the normalised value; a reference dynamic_cast
        // throws std::bad_cast if p is another processor type.
        auto* parameter = dynamic_cast<KestruneMorvekAudioProcessor&> (p).getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    float parameterValue (AudioProcessor& p, const String& id)
    {
        // Reads the raw, unnormalised atomic value, so it compares directly with the plain number
        // passed to setParameter, such as 80.
        return dynamic_cast<KestruneMorvekAudioProcessor&> (p).getParameterTree().getRawParameterValue (id)->load();
    }
}

TEST_F (EditorBase, eachSizeGivesItsWindowAndScalesTheCanvasByTransform)
{
    // Made with one argument, the editor scales through a transform, as the transform checked
    // below shows.
    TestEditor editor (processor);

    struct Case { int id; float scale; int width, height; };
    // Each window is the 1300 x 665 canvas times the scale: 1300 x 0.8 = 1040 and 665 x 0.8 = 532.
    for (const auto& c : { Case { 1, 0.8f, 1040, 532 },
                           Case { 2, 0.9f, 1170, 598 },   // 598.5 cut to 598
                           Case { 3, 1.0f, 1300, 665 } })
    {
        // sendNotificationSync runs the combo box's change handling before setSelectedId returns,
        // so the new window size can be checked on the next line.
        editor.guiSizeComboBox.setSelectedId (c.id, sendNotificationSync);

        EXPECT_EQ (editor.getWidth(), c.width) << c.id;
        EXPECT_EQ (editor.getHeight(), c.height) << c.id;
        // In this mode the canvas keeps its full 1300 x 665 bounds and only the transform shrinks
        // it, so editorScale stays 1 and the panels lay out as at full size.
        EXPECT_EQ (editor.mainContainer.getTransform(), AffineTransform::scale (c.scale)) << c.id;
        EXPECT_EQ (editor.editorScale, 1.0f) << "the content is laid out at scale 1";
        EXPECT_EQ (editor.mainContainer.getBounds(), Rectangle<int> (0, 0, 1300, 665));
        EXPECT_EQ (editor.mainContainer.viewContainer.getBounds(), Rectangle<int> (0, 0, 1300, 665));
        // Choosing a size also stores its id in the settings held in memory, which are written out
        // later.
        EXPECT_EQ (editor.pluginSettings.getGuiSize(), c.id);
    }
}

TEST_F (EditorBase, withoutTransformTheScaleTravelsDownThePanels)
{
    // With false the scale is handed to each panel instead of to a transform; with no settings
    // file the editor opens at size 2.
    TestEditor editor (processor, false);   // opens at "Medium"

    EXPECT_EQ (editor.editorScale, 0.9f);
    EXPECT_EQ (editor.mainContainer.scale, 0.9f);
    EXPECT_EQ (editor.mainContainer.viewContainer.scale, 0.9f);
    EXPECT_TRUE (editor.mainContainer.getTransform().isIdentity());
    EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1170, 598));

    // 665 x 0.9 = 598.5 goes to the even neighbour
    EXPECT_EQ (editor.mainContainer.getBounds(), Rectangle<int> (0, 0, 1170, 598));
    EXPECT_EQ (editor.mainContainer.viewContainer.getBounds(), Rectangle<int> (0, 0, 1170, 598));

    // applyGuiSize takes a size id and follows the same route as the chooser; size 1 sends 0.8
    // down to the innermost viewContainer.
    editor.applyGuiSize (1);
    EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1040, 532));
    EXPECT_EQ (editor.mainContainer.viewContainer.scale, 0.8f);
    EXPECT_EQ (editor.mainContainer.viewContainer.getBounds(), Rectangle<int> (0, 0, 1040, 532));
}

TEST_F (EditorBase, theSameScaleAgainResizesOnlyWhenForced)
{
    TestEditor editor (processor, false);
    // 0.8 of 1300 x 665 gives 1040 x 532.
    editor.setEditorScale (0.8f, false);
    ASSERT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1040, 532));

    editor.setSize (300, 200);   // as a host might
    // Setting the unchanged scale without force does nothing, so a size the host chose is left as
    // it is.
    editor.setEditorScale (0.8f, false);
    EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 300, 200));

    // Forcing reapplies the size that belongs to the scale even though the scale has not changed.
    editor.setEditorScale (0.8f, true);
    EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1040, 532));
}

TEST_F (EditorBase, unusableSizesOpenAtMediumAndAreNotWrittenBack)
{
    // None of these is a usable id: 7, 0 and -3 match no size, "big" is not a number, and 4 is
    // registered below with a scale of 0.
    for (const auto* stored : { "7", "0", "-3", "big", "4" })
    {
        writeSettings (String ("<settings><gui size=\"") + stored + "\"/></settings>");

        {
            TestEditor editor (processor);
            // Registered after construction, so the next line applies the stored size again now
            // that id 4 exists.
            editor.addGuiSize ({ 4, "Broken", 0.0f });   // registered, but with no usable scale
            editor.applyGuiSize (editor.pluginSettings.getGuiSize());

            // Every case falls back to Medium, 1170 x 598, and the settings in memory hold 2
            // instead of the stored value.
            EXPECT_EQ (editor.getWidth(), 1170) << stored;
            EXPECT_EQ (editor.getHeight(), 598) << stored;
            EXPECT_EQ (editor.pluginSettings.getGuiSize(), 2) << stored;
            EXPECT_EQ (editor.guiSizeComboBox.getSelectedId(), 2) << "the chooser shows the window's size";
        }

        // Checked once the editor has been destroyed, which is when the settings are written, so
        // the unusable value has been replaced by 2.
        EXPECT_EQ (savedSize(), 2) << stored;
    }
}

TEST_F (EditorBase, aScaleThatIsNoPositiveNumberLeavesTheWindowAlone)
{
    for (const bool transform : { true, false })
    {
        TestEditor editor (processor, transform);
        // Starts from size 3 so both modes expect the same 1300 x 665 bounds for the window and
        // the canvas.
        editor.applyGuiSize (3);

        // NaN and infinity are tested next to 0 and -0.8 because none of the four is a finite
        // positive number.
        for (const auto bad : { 0.0f, -0.8f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            // force is true so the window is kept by the rejection itself, not by the same-scale
            // shortcut shown in the previous test.
            editor.setEditorScale (bad, true);
            EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1300, 665)) << bad;
            EXPECT_EQ (editor.mainContainer.getBounds(), Rectangle<int> (0, 0, 1300, 665)) << bad;
        }
    }
}

TEST_F (EditorBase, withNoUsableSizeAtAllTheCanvasOpensAtItsOwnSize)
{
    // Built on the base class with only the canvas dimensions set; asking for size 2 must still
    // give a window, at the canvas's own 400 x 300.
    struct BareEditor : QBXAudioProcessorEditorBase
    {
        explicit BareEditor (AudioProcessor& p) : QBXAudioProcessorEditorBase (p, "M", "P", "1", "0")
        {
            mainContainer.baseWidth = 400;
            mainContainer.viewHeight = 300;
            applyGuiSize (2);
        }
    };

    BareEditor editor (processor);
    EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 400, 300));
}

TEST_F (EditorBase, settingsRoundTripSizeAndAnimation)
{
    {
        TestEditor editor (processor);
        // SetUp removed the file, so the editor opens at Medium.
        EXPECT_EQ (editor.getWidth(), 1170) << "no settings: Medium";
        EXPECT_FALSE (editor.animationEnabled);

        editor.guiSizeComboBox.setSelectedId (1, sendNotificationSync);
        editor.setAnimationEnabled (true);
        // Changing the size or animation writes nothing while the editor stays open.
        EXPECT_FALSE (settingsFile().exists()) << "written when the editor closes";
    }

    // Closing the first editor wrote size 1 with animation on.
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (savedSize(), 1);

    {
        // The second editor reads the saved values when it is built: bounds, animation flag and
        // the chooser's selection all follow.
        TestEditor editor (processor);
        EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1040, 532));
        EXPECT_TRUE (editor.animationEnabled);
        EXPECT_EQ (editor.guiSizeComboBox.getSelectedId(), 1);
    }
}

TEST_F (EditorBase, brokenOrForeignSettingsOpenWithTheDefaults)
{
    // Each text is one the editor cannot use as settings; the binary case passes its byte count
    // because it contains zero bytes that would otherwise end the string.
    const std::vector<std::pair<const char*, String>> cases {
        { "empty", "" },
        { "truncated", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings>\r\n  <gui size=\"1\" enable_anim" },
        { "another program's XML", "<preferences><window size=\"1\" animate=\"1\"/></preferences>" },
        { "not text", String::fromUTF8 ("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16) },
        { "a size that is no number", "<settings><gui size=\"\xef\xbf\xbd\" enable_animation=\"maybe\"/></settings>" },
    };

    for (const auto& [what, text] : cases)
    {
        // Each case overwrites the file the previous editor left behind.
        writeSettings (text);

        {
            TestEditor editor (processor);
            EXPECT_EQ (editor.getBounds(), Rectangle<int> (0, 0, 1170, 598)) << what;
            EXPECT_FALSE (editor.animationEnabled) << what;
        }

        // Whatever the file held, closing replaces it with one that records size 2.
        EXPECT_EQ (savedSize(), 2) << what << ": closing leaves a readable file";
    }

    // a folder where the file should be: nothing to read, and the write on closing fails
    // quietly and leaves the folder and what it holds alone
    settingsFile().deleteFile();
    // File::create also creates the parent, so the settings path becomes a folder holding one
    // file.
    ASSERT_TRUE (settingsFile().getChildFile ("kept").create());
    {
        TestEditor editor (processor);
        EXPECT_EQ (editor.getWidth(), 1170);
    }
    // The failed write on closing must not have touched the folder's contents.
    EXPECT_TRUE (settingsFile().getChildFile ("kept").existsAsFile());
    // deleteRecursively is needed here, since the deleteFile in TearDown does not remove a folder
    // that still has a file in it.
    settingsFile().deleteRecursively();
}

TEST (EditorFolders, anUnknownFolderGivesNoFileAtAll)
{
    // JUCE puts a child of an empty path at the root; a folder the system cannot name must
    // give no file instead
    EXPECT_EQ (File().getChildFile ("Kestrune").getFullPathName(), "/Kestrune");

    // An empty folder must give an empty File, not a path at the root, and the nested call shows
    // that the empty result carries through a second lookup.
    EXPECT_EQ (QBX::childIfKnown (File(), "plugin.settings"), File());
    EXPECT_EQ (QBX::childIfKnown (QBX::childIfKnown (File(), "Kestrune"), "plugin.settings"), File());

    const auto home = File::getSpecialLocation (File::userHomeDirectory);
    // With a real folder, a child name containing "/" resolves to nested folders, the same as two
    // getChildFile calls.
    EXPECT_EQ (QBX::childIfKnown (home, "Kestrune/x"), home.getChildFile ("Kestrune").getChildFile ("x"));

    // Settings made with an empty File cannot be written, and write reports that by returning
    // false.
    PluginSettings settings { File() };
    settings.setGuiSize (3);
    EXPECT_FALSE (settings.write());
}

TEST_F (EditorBase, doubleClickIsTheShortcutAndTripleClickIsNot)
{
    TestEditor editor (processor);
    Label control;
    editor.mainContainer.viewContainer.addAndMakeVisible (control);

    struct Case { int clicks; ModifierKeys keys; int expected; };
    // Only exactly two clicks record a shortcut; a single, triple or quadruple click records none.
    for (const auto& c : { Case { 1, {}, 0 }, Case { 2, {}, 1 }, Case { 3, {}, 0 }, Case { 4, {}, 0 } })
    {
        // Cleared for each case so the count shows only what that press recorded.
        editor.shortcuts.clear();
        auto press = mouseEventAt (editor, { 50.0f, 50.0f }, ModifierKeys::leftButtonModifier, c.clicks);
        // The same event goes to both mouseDown and mouseUp, so the count is taken after a full
        // press and release.
        editor.mouseDown (press);
        editor.mouseUp (press);
        EXPECT_EQ (editor.shortcuts.size(), c.expected) << c.clicks << " clicks";
    }

    // releasing with Ctrl held is the other shortcut
    editor.shortcuts.clear();
    const auto ctrl = ModifierKeys (ModifierKeys::ctrlModifier | ModifierKeys::leftButtonModifier);
    editor.mouseUp (mouseEventAt (editor, { 50.0f, 50.0f }, ctrl, 1));
    // The release with Alt records nothing, so the one entry comes from the Ctrl release.
    editor.mouseUp (mouseEventAt (editor, { 50.0f, 50.0f }, ModifierKeys::leftButtonModifier | ModifierKeys::altModifier, 1));
    EXPECT_EQ (editor.shortcuts.size(), 1);
}

TEST_F (EditorBase, aRealDoubleClickOnAListenedBackgroundIsTheShortcut)
{
    TestEditor editor (processor);

    // as the product editor listens to its background pictures
    Component background;
    editor.mainContainer.viewContainer.addAndMakeVisible (background);
    background.setBounds (0, 0, 1300, 665);
    // With false, the editor hears only the background's own mouse events, not those of its
    // children.
    background.addMouseListener (&editor, false);

    // Putting the editor on the desktop gives it a peer, so the clicks pass through JUCE's own
    // click counting instead of a made-up click count.
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto type = MouseInputSource::InputSourceType::mouse;
    const auto t = Time::currentTimeMillis();
    const Point<float> at { 600.0f, 300.0f };

    // Three clicks 60 ms apart, each held for 20 ms: the first is a single click and records
    // nothing, the second makes a double click and records one, and the third is a triple click
    // that adds nothing.
    for (int click = 0; click < 3; ++click)
    {
        peer->handleMouseEvent (type, at, ModifierKeys::leftButtonModifier, 1.0f, 0.0f, t + click * 60);
        peer->handleMouseEvent (type, at, ModifierKeys(), 1.0f, 0.0f, t + click * 60 + 20);

        ASSERT_EQ (editor.shortcuts.size(), click == 0 ? 0 : 1) << "after click " << click + 1;
    }

    // What is recorded is the background that was clicked, not the editor that listens to it.
    EXPECT_EQ (editor.shortcuts[0], &background);

    // The background is destroyed before the editor, so the listener and the peer are removed
    // first.
    background.removeMouseListener (&editor);
    editor.removeFromDesktop();
}

TEST_F (EditorBase, editorVisibleFollowsShowHideAndClose)
{
    // The flag starts off, before any editor exists.
    EXPECT_FALSE (processor.isEditorVisible());

    {
        TestEditor editor (processor);
        EXPECT_FALSE (processor.isEditorVisible()) << "not shown yet";

        editor.setVisible (true);
        EXPECT_TRUE (processor.isEditorVisible());
        editor.setVisible (false);
        EXPECT_FALSE (processor.isEditorVisible());
        editor.setVisible (true);
        EXPECT_TRUE (processor.isEditorVisible());
    }

    // The processor outlives the editor, so this checks that destroying a visible editor clears
    // the flag.
    EXPECT_FALSE (processor.isEditorVisible()) << "closing a showing editor clears it";
}

TEST_F (EditorBase, theHostLearnsTheParameterUnderTheMouse)
{
    TestEditor editor (processor);
    QBXSlider bound, unbound;
    Label label;
    auto attachment = makeSliderAttachment (processor.getParameterTree(), paramHeat, bound);
    auto* heat = processor.getParameterTree().getParameter (paramHeat);

    // The bound slider gives heat's index, which is also its position in getParameters(); a slider
    // without an attachment and a control that is no slider both give -1.
    EXPECT_EQ (editor.getControlParameterIndex (bound), heat->getParameterIndex());
    EXPECT_EQ (processor.getParameters()[editor.getControlParameterIndex (bound)], heat);
    EXPECT_EQ (editor.getControlParameterIndex (unbound), -1);
    EXPECT_EQ (editor.getControlParameterIndex (label), -1);
}

TEST_F (EditorBase, slidersResetWithTheClickOfTheirPluginFormat)
{
    // VST3 resets with Ctrl and leaves Alt to dragging; AAX swaps the two.
    struct Case { AudioProcessor::WrapperType type; ModifierKeys resets, drags; };
    const auto ctrl = ModifierKeys (ModifierKeys::ctrlModifier);
    const auto alt = ModifierKeys (ModifierKeys::altModifier);

    for (const auto& c : { Case { AudioProcessor::wrapperType_VST3, ctrl, alt },
                           Case { AudioProcessor::wrapperType_AAX, alt, ctrl } })
    {
        // processorIn sets the format only for this processor, so the editor sees the case's
        // wrapper type.
        auto p = processorIn (c.type);
        TestEditor editor (*p);
        QBXSlider slider;
        editor.setUpSlider (slider, &editor.mainContainer.viewContainer, nullptr, Slider::RotaryVerticalDrag);
        auto attachment = makeSliderAttachment (p->getParameterTree(), paramHeat, slider);
        slider.setBounds (100, 100, 160, 160);

        EXPECT_EQ (slider.getParentComponent(), &editor.mainContainer.viewContainer);
        EXPECT_TRUE (slider.isVisible());
        EXPECT_EQ (slider.getSliderStyle(), Slider::RotaryVerticalDrag);

        // The default is stored normalised, so it is converted to real units to compare with
        // parameterValue.
        const auto defaultValue = p->getParameterTree().getParameter (paramHeat)->convertFrom0to1 (
            p->getParameterTree().getParameter (paramHeat)->getDefaultValue());

        // Moved away from the default first, so a reset shows as a change of value.
        setParameter (*p, paramHeat, 80.0f);
        // A click with the other modifier, without movement, must leave the value at 80.
        clickOn (slider, { 80.0f, 80.0f }, c.drags);
        EXPECT_FLOAT_EQ (parameterValue (*p, paramHeat), 80.0f) << editor.getWrapperTypeName();

        clickOn (slider, { 80.0f, 80.0f }, c.resets);
        EXPECT_FLOAT_EQ (parameterValue (*p, paramHeat), defaultValue) << editor.getWrapperTypeName();
    }
}

TEST_F (EditorBase, controlsOfferMidiLearnOnlyWhenTheEditorDoesAndItArmsTheProcessor)
{
    TestEditor editor (processor);
    QBXSlider slider;
    QBXSimpleImageButton button;
    Image normal (Image::ARGB, 14, 15, true), over = normal, down = normal;

    editor.setUpSlider (slider, &editor.mainContainer.viewContainer, nullptr, Slider::RotaryVerticalDrag);
    editor.setUpImageButton (button, &editor.mainContainer.viewContainer, normal, over, down);
    // midiLearnEnabled starts false, so controls set up now have no context menu.
    EXPECT_FALSE (slider.contextMenuEnabled) << "the product leaves MIDI learn off";
    EXPECT_FALSE (button.contextMenuEnabled);

    editor.midiLearnEnabled = true;
    QBXSlider learning;
    QBXSimpleImageButton learningButton;
    // The callbacks run the editor's own set-up, as the style and parent checks below show, and
    // now switch the menu on.
    editor.setUpCallbacks->onSetUpSlider (learning, &editor.mainContainer.viewContainer, nullptr, Slider::LinearHorizontal);
    editor.setUpCallbacks->onSetUpImageButton (learningButton, &editor.mainContainer.viewContainer, normal, over, down);
    EXPECT_TRUE (learning.contextMenuEnabled);
    EXPECT_TRUE (learningButton.contextMenuEnabled);
    EXPECT_EQ (learning.getSliderStyle(), Slider::LinearHorizontal) << "the callback runs the editor's set-up";
    EXPECT_EQ (learningButton.getParentComponent(), &editor.mainContainer.viewContainer);

    // choosing "MIDI learn..." on either kind of control arms the processor for its parameter
    auto attachment = makeSliderAttachment (processor.getParameterTree(), paramHeat, slider);
    ASSERT_TRUE (slider.contextMenu.learnItemEnabled);
    // The choice passes the attached parameter; arming records heat's id in the mapping's data1.
    slider.contextMenu.handleChoice (ParameterContextMenu::midiLearnItemId, slider.getParameter());
    EXPECT_TRUE (processor.isMidiLearnArmed());
    EXPECT_EQ (processor.getMidiLearnMapping().data1, paramHeat);

    // Cancelled between the two choices so the second arming can only have come from the button.
    processor.cancelMidiLearn();
    ASSERT_TRUE (button.contextMenu.learnItemEnabled);
    // The button has no attachment, so its parameter is handed to the menu directly.
    button.contextMenu.handleChoice (ParameterContextMenu::midiLearnItemId, processor.getParameterTree().getParameter (paramPower));
    EXPECT_TRUE (processor.isMidiLearnArmed());
    EXPECT_EQ (processor.getMidiLearnMapping().data1, paramPower);
    processor.cancelMidiLearn();
}

TEST_F (EditorBase, imageButtonsShowTheirHintInTheBubble)
{
    TestEditor editor (processor);
    QBXSimpleImageButton button;
    Image normal (Image::ARGB, 14, 15, true), over = normal, down = normal;
    editor.setUpImageButton (button, &editor.mainContainer.viewContainer, normal, over, down);
    button.setTopLeftPosition (300, 200);

    // setUpImageButton sizes the button from its normal image, 14 x 15.
    EXPECT_EQ (button.getBounds(), Rectangle<int> (300, 200, 14, 15)) << "sized from the normal image";
    button.setHint ("Switches the Heat stage on or off");
    // Hovering the button once a hint is set is what opens the bubble.
    button.mouseMove (mouseEventAt (button, { 5.0f, 5.0f }, {}));

    EXPECT_TRUE (editor.hintBubble.isVisible());
}

TEST_F (EditorBase, aSlidersAdjustedHitAreaMovesTheHintsTarget)
{
    TestEditor editor (processor);
    QBXSlider slider;
    Label plain;
    editor.setUpSlider (slider, &editor.mainContainer.viewContainer, nullptr, Slider::LinearHorizontal);
    editor.mainContainer.viewContainer.addAndMakeVisible (plain);

    // wide controls, so the bubble goes above them when there is more room there
    slider.setBounds (100, 500, 1100, 60);
    plain.setBounds (100, 500, 1100, 60);
    // hitTop 20 moves the top edge down by 20 and hitRight -100 pulls the right edge in by 100, so
    // the target's centre moves left by 50.
    slider.hitTop = 20;
    slider.hitRight = -100;

    // The plain label at the same bounds gives the position to compare against; with more room
    // above these wide controls, the bubble sits over them.
    editor.showContextualHelp (plain, "plain");
    const auto plainBubble = editor.hintBubble.getBounds();
    editor.showContextualHelp (slider, "slider");
    const auto sliderBubble = editor.hintBubble.getBounds();

    EXPECT_EQ (sliderBubble.getBottom(), plainBubble.getBottom() + 20) << "the top edge moved down";
    // The tolerance of 1.5 allows for rounding when 100 is halved and positions are stored as
    // whole pixels.
    EXPECT_NEAR ((float) sliderBubble.getCentreX(), (float) plainBubble.getCentreX() - 50.0f, 1.5f) << "the right edge moved";
}

TEST_F (EditorBase, wrapperNamesForTheAboutBoxAndMenu)
{
    TestEditor editor (processor);
    // The fixture's processor was made with the Undefined type.
    EXPECT_EQ (editor.getWrapperTypeName(), "Undefined");
    EXPECT_EQ (editor.aboutComponent.wrapperName, "Undefined");

    for (const auto& [type, name] : std::vector<std::pair<AudioProcessor::WrapperType, String>> {
             { AudioProcessor::wrapperType_VST3, "VST3" },
             { AudioProcessor::wrapperType_AAX, "AAX" },
             { AudioProcessor::wrapperType_AudioUnitv3, "Audio Unit v3" },
             { AudioProcessor::wrapperType_LV2, "Unknown" } })
    {
        // Set before each processor is built; the loop does not reset it, so the reset after the
        // loop is needed.
        AudioProcessor::setTypeOfNextNewPlugin (type);
        KestruneMorvekAudioProcessor wrapped;
        TestEditor other (wrapped);
        EXPECT_EQ (other.getWrapperTypeName(), name);
        EXPECT_EQ (other.aboutComponent.wrapperName, name);
    }

    AudioProcessor::setTypeOfNextNewPlugin (AudioProcessor::wrapperType_Undefined);
}

TEST_F (EditorBase, hintsShowBesideTheControlInTextScaledToTheCanvas)
{
    TestEditor editor (processor);
    Label control;
    editor.mainContainer.viewContainer.addAndMakeVisible (control);
    control.setBounds (100, 300, 1100, 40);

    // An empty hint hides the bubble instead of showing an empty box.
    editor.showContextualHelp (control, {});
    EXPECT_FALSE (editor.hintBubble.isVisible()) << "an empty hint shows nothing";

    editor.showContextualHelp (control, "Drive of the Heat stage");
    ASSERT_TRUE (editor.hintBubble.isVisible());
    // The bubble belongs to mainContainer, not to viewContainer where the control is.
    EXPECT_EQ (editor.hintBubble.getParentComponent(), &editor.mainContainer);

    // 0.015 of the 1300-unit canvas
    ASSERT_GT (editor.hintBubble.textLayout.getNumLines(), 0);
    const auto& run = *editor.hintBubble.textLayout.getLine (0).runs[0];
    // 0.015 x 1300 = 19.5, drawn in white.
    EXPECT_FLOAT_EQ (run.font.getHeight(), 19.5f);
    EXPECT_EQ (run.colour, Colour (0xffffffff));

    // just below the wide control (more room there), centred on it: placed in the
    // coordinates of the control's parent
    const auto bubble = editor.hintBubble.getBounds();
    const auto target = control.getBounds();
    EXPECT_NEAR (bubble.getCentreX(), target.getCentreX(), 1) << bubble.toString();
    // The tolerance of 6 leaves room for the gap between the bubble and the control's bottom edge.
    EXPECT_NEAR (bubble.getY(), target.getBottom(), 6) << bubble.toString();

    EXPECT_EQ (editor.hintBubble.findColour (BubbleComponent::backgroundColourId), Colour (0xff000000));
    EXPECT_EQ (editor.hintBubble.findColour (BubbleComponent::outlineColourId), Colour (0xffffffff));
}

TEST_F (EditorBase, theSizeListAndEditorMenuUseTheMenuFontOfTheScale)
{
    for (const bool transform : { true, false })
    {
        TestEditor editor (processor, transform);
        // The size chooser uses the editor's popup look-and-feel, so its list takes the same font.
        EXPECT_EQ (&editor.guiSizeComboBox.getLookAndFeel(), &editor.popupMenuLookAndFeel);

        for (const auto& [id, height] : std::vector<std::pair<int, float>> { { 1, 20.0f }, { 2, 22.5f }, { 3, 25.0f } })
        {
            editor.applyGuiSize (id);
            // With the transform the font stays at 25 because the transform shrinks the drawing;
            // without it the font is 25 times the scale: 0.8 gives 20 and 0.9 gives 22.5.
            EXPECT_FLOAT_EQ (editor.popupMenuLookAndFeel.getPopupMenuFont().getHeight(), transform ? 25.0f : height)
                << "size " << id << (transform ? ", drawn through the transform" : "");
        }

        EXPECT_EQ (editor.popupMenuLookAndFeel.findColour (PopupMenu::backgroundColourId), Colour (0xdc2a2a2a));
        EXPECT_EQ (editor.popupMenuLookAndFeel.findColour (PopupMenu::highlightedBackgroundColourId), Colour (0xff464646));
    }
}

TEST_F (EditorBase, theTickRunsEvery33MillisecondsOnATimerWhileTheEditorIsInNoWindow)
{
    TestEditor editor (processor);
    EXPECT_EQ (editor.tick.getIntervalMs(), 33);
    // An editor that is not on the desktop runs its tick from a timer.
    EXPECT_TRUE (editor.tick.isUsingTimer());

    // Waits up to 2000 ms for five ticks, which at 33 ms apart take about 165 ms.
    pumpMessagesUntil ([&] { return editor.ticks >= 5; }, 2000);
    EXPECT_GE (editor.ticks, 5);
}
