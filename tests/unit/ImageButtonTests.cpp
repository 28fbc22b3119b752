// Image buttons bound to parameters, their hints and bubbles, and the parameter menu that
// bound controls open on a right-click.

#include "ui/attachments/QBXButtonAttachment.h"
#include "ui/attachments/QBXSliderAttachment.h"

#include "support/ControlFixture.h"
#include "support/MessageLoop.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // each process of these tests on an X server of its own: menus stay open only while no other window takes the focus
    const bool ownDisplayForParameterMenu = useOwnXServerFor ("ParameterMenu");

    // A point inside every button these tests press: the 14 x 15 switch and the 30 x 20 and 40 x
    // 30 bubble buttons.
    const Point<float> middle { 7.0f, 7.0f };
    const ModifierKeys ctrl { ModifierKeys::ctrlModifier };
    const ModifierKeys alt { ModifierKeys::altModifier };
    // Ctrl and Alt held together; whichPressesToggle shows this is the one left-button combination
    // that does not toggle.
    const ModifierKeys ctrlAlt { ModifierKeys::ctrlModifier | ModifierKeys::altModifier };

    // An image of one colour. The true flag clears it to transparent first, then clear() paints
    // the whole bounds in c.
    Image filled (int w, int h, Colour c)
    {
        Image image (Image::ARGB, w, h, true);
        image.clear (image.getBounds(), c);
        return image;
    }

    /** A stage switch: a 14 x 15 toggle bound to "on", in a window. */
    struct BoundSwitch
    {
        // Grey, grey, then orange images. The attachment is made only after clicking toggles
        // state, and the host record is emptied last, so gestures made while binding are not
        // counted against the test's own clicks.
        BoundSwitch()
        {
            QBXSimpleImageButton::setUpCommon (button, &window, filled (14, 15, Colours::grey),
                                               filled (14, 15, Colours::grey), filled (14, 15, Colours::orange));
            button.setClickingTogglesState (true);
            attachment = std::make_unique<QBXSimpleImageButton::ButtonAttachment> (processor.tree, "on", button);
            host.clear();
        }

        ~BoundSwitch() { attachment.reset(); }

        // Members are built in this order: the processor before the host record that watches it,
        // and the button before the attachment that binds it to the "on" parameter.
        ControlFixtureProcessor processor;
        HostRecord host { processor };
        DesktopWindow window;
        QBXSimpleImageButton button;
        std::unique_ptr<QBXSimpleImageButton::ButtonAttachment> attachment;
    };

    // Collects each help text instead of showing it, so a test can check exactly which texts
    // arrived and how many.
    struct HelpRecorder : ContextualHelpManager
    {
        void showContextualHelp (Component&, const String& text) override { texts.add (text); }
        StringArray texts;
    };

    /** The menu window that is open now, or null: an open menu is a window of its own that
        takes the keys while it is open. */
    Component* openMenuWindow()
    {
        // A modal component only counts if it is on the desktop and showing, so a menu that is
        // modal but not yet on screen reads as null and the caller keeps pumping.
        auto* c = Component::getCurrentlyModalComponent();
        return c != nullptr && c->isOnDesktop() && c->isShowing() ? c : nullptr;
    }
}

TEST (ImageButton, setUpSizesTheButtonToItsImageAndAddsIt)
{
    Component parent;
    QBXSimpleImageButton button;
    // Only the first image is given here; the test shows the size and natural size come from it.
    QBXSimpleImageButton::setUpCommon (button, &parent, filled (14, 15, Colours::grey), {}, {});
    EXPECT_EQ (button.getBounds().getWidth(), 14);
    EXPECT_EQ (button.getBounds().getHeight(), 15);
    EXPECT_EQ (button.naturalWidth, 14);
    EXPECT_EQ (button.naturalHeight, 15);
    EXPECT_EQ (button.getParentComponent(), &parent);
    EXPECT_TRUE (button.isVisible());
    EXPECT_FALSE (button.getWantsKeyboardFocus());

    QBXSimpleImageButton blank;
    blank.setSize (30, 20);
    // With null images the size set earlier stays and the natural size is 0 x 0.
    QBXSimpleImageButton::setUpCommon (blank, &parent, Image(), Image(), Image());
    EXPECT_EQ (blank.getWidth(), 30) << "a null image leaves the size";
    EXPECT_EQ (blank.getHeight(), 20);
    EXPECT_EQ (blank.naturalWidth, 0);
    EXPECT_EQ (blank.naturalHeight, 0);
}

TEST (ImageButton, aClickTogglesItsParameterOnlyInOneGesture)
{
    BoundSwitch s;
    EXPECT_EQ (s.button.getParameter(), &s.processor.parameter ("on"));
    // The switch starts on because the attachment copies the parameter's value into the button;
    // the cases in whichPressesToggle expect that value to be 1.
    ASSERT_TRUE (s.button.getToggleState());

    clickOn (s.button, middle);
    // One click takes "on" from 1 to 0, and the host must see one begin and end around that
    // change.
    EXPECT_EQ (s.processor.value ("on"), 0.0f);
    EXPECT_TRUE (s.host.onlyOneGestureOn ("on"));
}

TEST (ImageButton, whichPressesToggle)
{
    struct Case { ModifierKeys keys; ModifierKeys::Flags button; bool toggles; const char* what; };
    const Case cases[] = {
        { {},      ModifierKeys::leftButtonModifier,  true,  "a plain click" },
        { ctrl,    ModifierKeys::leftButtonModifier,  true,  "Ctrl-click" },
        { alt,     ModifierKeys::leftButtonModifier,  true,  "Alt-click" },
        { ctrlAlt, ModifierKeys::leftButtonModifier,  false, "Ctrl+Alt-click" },
        { {},      ModifierKeys::rightButtonModifier, false, "a right-click" },
        { {},      ModifierKeys::middleButtonModifier, false, "a middle-click" },
    };

    for (const auto& c : cases)
    {
        // Each case gets a new switch, so every case starts with "on" at 1. A toggle reads 0 and
        // toggle state false; no toggle reads 1 and true.
        BoundSwitch s;
        clickOn (s.button, middle, c.keys, c.button);
        EXPECT_EQ (s.processor.value ("on"), c.toggles ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ (s.button.getToggleState(), ! c.toggles) << c.what;
        // After the release the button must be back to normal; a press that is ignored must not
        // leave it looking held down.
        EXPECT_EQ (s.button.getState(), Button::buttonNormal) << c.what << ": not left pressed";
        // dismissAllActiveMenus returns whether any menu was open, so false means the click opened
        // none.
        EXPECT_FALSE (PopupMenu::dismissAllActiveMenus()) << c.what << ": no menu while MIDI learn is off";
    }
}

TEST (ImageButton, aButtonThatChangesAValueClicksWithTheLeftButtonOnly)
{
    // (a press that moves before its release is in the window tests: JUCE asks the X server
    // where the pointer is while a button is dragged)
    constexpr auto left = ModifierKeys::leftButtonModifier, right = ModifierKeys::rightButtonModifier,
                   middleButton = ModifierKeys::middleButtonModifier;

    struct Case { bool leftOnly; ModifierKeys::Flags pressed; bool toggles; const char* what; };
    const Case cases[] = {
        { true,  left,         true,  "a left click" },
        { true,  right,        false, "a right-click" },
        { true,  middleButton, false, "a middle-click" },
        { false, right,        true,  "a right-click on a button left to JUCE's clicks" },
    };

    for (const auto& c : cases)
    {
        // A real window, with the click sent through its peer, so the press goes through JUCE's
        // own mouse dispatch rather than straight into the button's handlers.
        DesktopWindow window (60, 60);
        QBXImageButton button;
        QBXSimpleImageButton::setUpCommon (button, &window, filled (30, 30, Colours::grey), filled (30, 30, Colours::grey),
                                           filled (30, 30, Colours::orange));
        button.setClickingTogglesState (true);
        // leftButtonOnly true lets only the left button toggle. The last case sets it false and
        // expects a right-click to toggle.
        button.leftButtonOnly = c.leftOnly;

        window.clickThroughPeer ({ 10.0f, 10.0f }, Time::currentTimeMillis(), c.pressed);
        EXPECT_EQ (button.getToggleState(), c.toggles) << c.what;
        EXPECT_EQ (button.getState(), Button::buttonNormal) << c.what << ": not left pressed";
    }
}

TEST (ImageButton, hintsGoToTheHelpManagerUntilEmptied)
{
    QBXImageButton button;
    HelpRecorder help;
    // Three moves follow: with a hint, with help switched off, and with the hint emptied. Only the
    // first may reach the recorder.
    button.helpManager = &help;

    button.setHint ("Switches the Heat stage on and off");
    EXPECT_EQ (button.getHint(), "Switches the Heat stage on and off");
    button.mouseMove (mouseEventAt (button, middle, {}));

    button.helpEnabled = false;
    button.mouseMove (mouseEventAt (button, middle, {}));
    button.helpEnabled = true;

    button.setHint ({});
    button.mouseMove (mouseEventAt (button, middle, {}));

    EXPECT_EQ (help.texts, StringArray ({ "Switches the Heat stage on and off" }));
}

TEST (ImageButton, hitAreaAdjustments)
{
    QBXImageButton button;
    button.setSize (32, 32);
    // Insets of 4 on each side of a 32 x 32 button. The checks below show hits for x and y from 5
    // to 27: both 4 and 32 - 4 = 28 miss.
    button.useHitArea = true;
    button.hitLeft = 4;
    button.hitTop = 4;
    button.hitRight = -4;
    button.hitBottom = -4;

    EXPECT_FALSE (button.hitTest (4, 16));
    EXPECT_TRUE (button.hitTest (5, 16));
    EXPECT_TRUE (button.hitTest (27, 27));
    EXPECT_FALSE (button.hitTest (28, 16));
    EXPECT_FALSE (button.hitTest (16, 28));
}

TEST (ImageButton, bubbleShowsOnOrOffByTheToggleState)
{
    DesktopWindow window;
    QBXImageButton button;
    window.addAndMakeVisible (button);
    button.setBounds (50, 50, 30, 20);
    button.setClickingTogglesState (true);
    // The bubble is parented to popupParent and shows offText or onText by the toggle state.
    button.popupEnabled = true;
    button.popupParent = &window;
    button.onText = "on";
    button.offText = "off";
    button.popupMargin = { 5, 5 };

    button.mouseMove (mouseEventAt (button, middle, {}));
    ASSERT_NE (button.getPopup(), nullptr);
    EXPECT_EQ (button.getPopup()->text, "off");
    EXPECT_EQ (button.getPopup()->getParentComponent(), &window);
    // A running timer on the new bubble.
    EXPECT_TRUE (button.getPopup()->isTimerRunning());

    clickOn (button, middle);
    ASSERT_NE (button.getPopup(), nullptr);
    EXPECT_EQ (button.getPopup()->text, "on");

    // Leaving the button removes the bubble at once.
    button.mouseExit (mouseEventAt (button, { -5.0f, -5.0f }, {}));
    EXPECT_EQ (button.getPopup(), nullptr);

    // A move straight after the exit brings no bubble back.
    button.mouseMove (mouseEventAt (button, middle, {}));
    EXPECT_EQ (button.getPopup(), nullptr) << "not again within a quarter second";
}

TEST (ImageButton, bubblePointsAtTheButtonInsetByItsMarginFromAnotherParent)
{
    DesktopWindow window;   // 400 x 300: more room above the target than below
    Component panel;
    window.addAndMakeVisible (panel);
    panel.setBounds (200, 150, 100, 100);
    QBXImageButton button;
    panel.addAndMakeVisible (button);
    button.setBounds (10, 10, 40, 30);
    button.popupEnabled = true;
    button.popupParent = &window;
    button.popupMargin = { 5, 8 };

    // The button is at (10, 10) in a panel at (200, 150), so (210, 160, 40, 30) in the window.
    // Margin { 5, 8 } insets it to (215, 168, 30, 14).
    button.mouseMove (mouseEventAt (button, middle, {}));
    auto* bubble = button.getPopup();
    ASSERT_NE (bubble, nullptr);

    // target in the window (215, 168, 30, 14), wide, so above or below: above it, at its
    // centre, the arrow ending 5 pixels into the gap of 15
    EXPECT_EQ (bubble->getBounds().getCentreX(), 215 + 15);
    EXPECT_EQ (bubble->getBottom(), 168 + 5);
}

//==============================================================================
TEST (ParameterMenu, holdsTheParameterNameAndTheLearnItem)
{
    ControlFixtureProcessor processor;
    // A menu made with nullptr and opened directly, without any control.
    ParameterContextMenu menu (nullptr);
    menu.learnItemEnabled = true;

    // show opens a real menu, so it is dismissed before the next show and before the test ends.
    menu.show ({ 100, 100, 40, 40 }, &processor.parameter ("long"));

    PopupMenu::MenuItemIterator it (menu.menu);
    ASSERT_TRUE (it.next());
    // Order expected: the name header, a separator, then the learn item, and nothing more.
    EXPECT_TRUE (it.getItem().isSectionHeader);
    EXPECT_EQ (it.getItem().text, "Param: A parameter name that is muc");   // 28 characters of the name
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSeparator);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, ParameterContextMenu::midiLearnItemId);
    EXPECT_EQ (it.getItem().text, "MIDI learn...");
    EXPECT_TRUE (it.getItem().isEnabled);
    EXPECT_FALSE (it.getItem().isTicked);
    EXPECT_FALSE (it.next());

    EXPECT_TRUE (PopupMenu::dismissAllActiveMenus()) << "the menu was open";

    menu.learnItemEnabled = false;
    // A short name is shown whole; with the learn item off, only the header and separator remain.
    menu.show ({ 100, 100, 40, 40 }, &processor.parameter ("drive"));
    PopupMenu::MenuItemIterator without (menu.menu);
    ASSERT_TRUE (without.next());
    EXPECT_EQ (without.getItem().text, "Param: Drive");
    ASSERT_TRUE (without.next());
    EXPECT_TRUE (without.getItem().isSeparator);
    EXPECT_FALSE (without.next()) << "name and separator only";
    PopupMenu::dismissAllActiveMenus();
}

TEST (ParameterMenu, choosingLearnSendsAMappingForTheParameter)
{
    ControlFixtureProcessor processor;
    DesktopWindow window;
    QBXSlider slider;
    window.addAndMakeVisible (slider);
    slider.setBounds (20, 20, 60, 60);
    // The slider is bound to "drive", whose value is 25 before and after the right-click.
    auto attachment = makeSliderAttachment (processor.tree, "drive", slider);

    std::vector<QBXMidiMapping> sent;
    slider.contextMenuEnabled = true;
    slider.contextMenu.learnItemEnabled = true;
    // The callback only collects mappings, so the test can check that exactly one is sent and what
    // it holds.
    slider.contextMenu.onMidiLearn = [&] (QBXMidiMapping m) { sent.push_back (m); };

    clickOn (slider, { 30.0f, 30.0f }, {}, ModifierKeys::rightButtonModifier);
    EXPECT_EQ (processor.value ("drive"), 25.0f) << "the right-click changes nothing";

    // the menu opens in a window of its own; pick its item with the keys, as a person can
    Component* menuWindow = nullptr;
    ASSERT_TRUE (pumpMessagesUntil ([&] { return (menuWindow = openMenuWindow()) != nullptr; }));
    EXPECT_TRUE (sent.empty()) << "nothing is sent before a choice";
    // Down then Return picks the learn item, the only choosable entry, since a section header and
    // a separator cannot be picked.
    menuWindow->keyPressed (KeyPress (KeyPress::downKey));
    menuWindow->keyPressed (KeyPress (KeyPress::returnKey));

    // The choice arrives through the message loop, not during keyPressed, so messages are pumped
    // until it lands.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! sent.empty(); }));
    ASSERT_EQ (sent.size(), 1u);
    // The mapping names the parameter by its ID in data1; signal is 0, and custom_value, number
    // and lastValue are all -1.
    EXPECT_EQ (sent[0].type, QBXMidiMapping::setParameter);
    EXPECT_EQ (sent[0].signal, 0);
    EXPECT_EQ (sent[0].data1, "drive");
    EXPECT_EQ (sent[0].custom_value, -1);
    EXPECT_EQ (sent[0].number, -1);
    EXPECT_EQ (sent[0].lastValue, -1);

    attachment.reset();
}

TEST (ParameterMenu, dismissingOrAnotherChoiceSendsNothing)
{
    ControlFixtureProcessor processor;
    ParameterContextMenu menu (nullptr);
    menu.learnItemEnabled = true;
    int sent = 0;
    menu.onMidiLearn = [&] (QBXMidiMapping) { ++sent; };

    menu.show ({ 100, 100, 40, 40 }, &processor.parameter ("drive"));
    PopupMenu::dismissAllActiveMenus();
    // Runs the call posted by the dismissal, so any send it could make has happened before the
    // count is read.
    runPostedCalls();
    // Choosing another item, or the learn item with no parameter, sends nothing; only the learn
    // item with a parameter sends, once.
    menu.handleChoice (7, &processor.parameter ("drive"));
    menu.handleChoice (ParameterContextMenu::midiLearnItemId, nullptr);
    EXPECT_EQ (sent, 0);

    menu.handleChoice (ParameterContextMenu::midiLearnItemId, &processor.parameter ("drive"));
    EXPECT_EQ (sent, 1);
}

TEST (ParameterMenu, aChoiceAfterTheControlIsGoneReachesNobody)
{
    ControlFixtureProcessor processor;
    int sent = 0;

    auto slider = std::make_unique<QBXSlider>();
    slider->contextMenu.learnItemEnabled = true;
    slider->contextMenu.onMidiLearn = [&] (QBXMidiMapping) { ++sent; };
    slider->contextMenu.show ({ 100, 100, 40, 40 }, &processor.parameter ("drive"));
    // The slider and its menu object are destroyed while the menu is still open; the posted result
    // that follows must not reach the callback.
    slider.reset();

    PopupMenu::dismissAllActiveMenus();
    runPostedCalls();
    EXPECT_EQ (sent, 0);
}

TEST (ParameterMenu, aSliderOpensNoMenuWhileLearnIsOff)
{
    ControlFixtureProcessor processor;
    DesktopWindow window;
    QBXSlider slider;
    window.addAndMakeVisible (slider);
    slider.setBounds (20, 20, 60, 60);
    // The learn item is on but contextMenuEnabled is left as it starts, unlike the learn test, and
    // the right-click opens no menu.
    slider.contextMenu.learnItemEnabled = true;

    clickOn (slider, { 30.0f, 30.0f }, {}, ModifierKeys::rightButtonModifier);
    runPostedCalls();
    EXPECT_FALSE (PopupMenu::dismissAllActiveMenus());
}
