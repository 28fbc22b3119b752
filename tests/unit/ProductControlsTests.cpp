// The product's mode selector, meter marks and default look-and-feel, and how the default
// look-and-feel outlives editors of several instances.

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/TestEditor.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "processor/ParameterIDs.h"
#include "ui/product/KestruneMorvekDefaultLookAndFeel.h"
#include "ui/product/MeterLabels.h"
#include "ui/product/MorvekComboBox.h"

#include <gtest/gtest.h>

#include <thread>

using namespace juce;

namespace
{
    // its tests open the mode list, which another process's window taking the focus would close
    const bool ownDisplayForModeSelector = useOwnXServerFor ("ModeSelector");

    /** The control as it shows on the editor's dark ground in the product's font, for a
        person to look at. */
    Image onGround (Component& c)
    {
        // The look lives only for this call; the installed-font test below shows the default font
        // returning to the system's once such a look is destroyed.
        KestruneMorvekDefaultLookAndFeel look;
        look.installAsDefault();
        // Starts fully transparent at the control's size; fillAll then paints the ground so the
        // control's transparent parts show against it.
        Image image (Image::ARGB, c.getWidth(), c.getHeight(), true);
        Graphics g (image);
        g.fillAll (Colour (0xff17191a));
        // Passing false keeps the component's own alpha level in the render.
        c.paintEntireComponent (g, false);
        return image;
    }

    // Each test gets a fresh processor and a box bound to its parameter tree; the constructor
    // fills the box's list with four choices.
    struct ModeSelector : ::testing::Test
    {
        ModeSelector()
        {
            // Ids come from getNumItems() + 1, so KICK 1 is id 1 and SNARE id 4, making each
            // choice's index its id less one; the tests rely on this.
            for (const auto* item : { "KICK 1", "KICK 2", "RESO", "SNARE" })
                box.comboBox.addItem (item, box.comboBox.getNumItems() + 1);

            // Uses the box's own size constants, so the layout matches the editor's at full scale.
            box.setBounds (0, 0, MorvekComboBox::width, MorvekComboBox::height);
        }

        void setMode (int index)
        {
            // Converts a choice index to the parameter's normalised value; for example index 2
            // selects the third choice, RESO.
            auto* mode = tree.getParameter (paramBoostMode);
            mode->setValueNotifyingHost (mode->convertTo0to1 ((float) index));
        }

        // The raw value is the choice index itself, not the normalised one.
        int mode() { return (int) tree.getRawParameterValue (paramBoostMode)->load(); }

        // The members are built in declaration order: the processor before the tree reference
        // taken from it, and both before the box built from that tree.
        KestruneMorvekAudioProcessor processor;
        AudioProcessorValueTreeState& tree = processor.getParameterTree();
        MorvekComboBox box { tree };
    };
}

TEST_F (ModeSelector, showsUndefinedUntilAttachedThenTheCurrentChoice)
{
    setMode (2);
    // Set before attaching, the parameter's choice does not reach the label.
    EXPECT_EQ (box.label.getText(), "Undefined");

    box.attachToParameter (paramBoostMode);
    // Attaching shows the current choice straight away, without waiting for the message loop.
    EXPECT_EQ (box.label.getText(), "RESO") << "at once";
    keepRenderForLooking (onGround (box), "mode-selector");

    setMode (3);
    EXPECT_EQ (box.label.getText(), "SNARE");

    // A change from another thread reaches the label only through the message loop, so the test
    // pumps messages until KICK 1 shows.
    std::thread host ([this] { setMode (0); });
    host.join();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return box.label.getText() == "KICK 1"; }));

    // a choice from the list reaches the parameter and the label
    box.comboBox.setSelectedId (2, sendNotificationSync);
    // sendNotificationSync runs the listeners before setSelectedId returns, so the parameter can
    // be read at once: id 2 gives index 1, KICK 2.
    EXPECT_EQ (mode(), 1);
    EXPECT_EQ (box.label.getText(), "KICK 2");
}

TEST_F (ModeSelector, anUnknownParameterLeavesItAsItWas)
{
    // An id the tree does not have leaves the box unattached.
    box.attachToParameter ("noSuchParameter");
    EXPECT_EQ (box.label.getText(), "Undefined");

    setMode (1);
    box.comboBox.setSelectedId (4, sendNotificationSync);
    // Id 4 selects SNARE in the list, but the mode stays at 1 because no parameter is attached.
    EXPECT_EQ (mode(), 1);
    EXPECT_EQ (box.label.getText(), "SNARE") << "the label still follows the list";
}

TEST_F (ModeSelector, scalesItsPartsAndTheLabelFont)
{
    // The box scales through its QBXComponentBase parent; the scale is set before the bounds, so
    // the layout sees it.
    QBXComponentBase panel;
    panel.addAndMakeVisible (box);
    panel.setScale (0.8f);
    box.setBounds (0, 0, 81, 22);

    // At scale 0.8 the label font is 12.8, against 16 at full scale below.
    EXPECT_FLOAT_EQ (box.label.getFont().getHeight(), 12.8f);
    EXPECT_EQ (box.label.getBounds(), Rectangle<int> (0, 0, 64, 22));   // 22.4 to the nearest
    const auto arrow = box.arrowImage.getImage();
    ASSERT_TRUE (arrow.isValid()) << "the embedded arrow decodes";
    // At 0.8 the arrow sits at x 68, y 10, with its decoded size scaled by 0.8 and rounded.
    EXPECT_EQ (box.arrowImage.getBounds(),
               Rectangle<int> (68, 10, roundToInt ((float) arrow.getWidth() * 0.8f), roundToInt ((float) arrow.getHeight() * 0.8f)));

    panel.setScale (1.0f);
    box.setBounds (0, 0, 101, 28);
    EXPECT_FLOAT_EQ (box.label.getFont().getHeight(), 16.0f);
    // At full scale the arrow sits at x 85, y 12, at its decoded size.
    EXPECT_EQ (box.arrowImage.getBounds(), Rectangle<int> (85, 12, arrow.getWidth(), arrow.getHeight()));
}

TEST_F (ModeSelector, aPressOnTheLabelOrTheArrowOpensTheListAndTheBoxItselfNeverDraws)
{
    // as in the editor at its largest size, so the list shows as the product shows it
    KestruneMorvekDefaultLookAndFeel look;
    // Set before installing the look, so the list draws with this menu font height.
    look.popupFontHeight = 20.0f;
    look.installAsDefault();

    box.attachToParameter (paramBoostMode);
    DesktopWindow window (300, 100);
    window.addAndMakeVisible (box);
    box.setTopLeftPosition (20, 20);

    // Both parts are tried in turn; the list must be closed before each click.
    for (auto* part : { static_cast<Component*> (&box.label), static_cast<Component*> (&box.arrowImage) })
    {
        ASSERT_FALSE (box.comboBox.isPopupActive());
        // The click goes through the window's peer at the part's centre, moved by the box's offset
        // of 20, 20, so the real hit-testing decides which component receives it.
        window.clickThroughPeer (part->getBounds().getCentre().translated (20, 20).toFloat());
        EXPECT_TRUE (box.comboBox.isPopupActive());

        // The list is captured once, on the label's pass, as the desktop component that is not the
        // test window.
        if (part == &box.label)
            for (int i = Desktop::getInstance().getNumComponents(); --i >= 0;)
                if (auto* list = Desktop::getInstance().getComponent (i); list != nullptr && list != &window)
                    keepRenderForLooking (renderPanel (*list), "mode-selector-list");
        // Dismissing must find an open menu; then the pump waits up to 1000 ms for the box to
        // report its list closed, so the next pass starts with none.
        EXPECT_TRUE (PopupMenu::dismissAllActiveMenus());
        dispatchPendingMessages();
        pumpMessagesUntil ([this] { return ! box.comboBox.isPopupActive(); }, 1000);
    }

    // between the label and the arrow nothing is drawn: the combo box's own face never shows
    EXPECT_FALSE (box.comboBox.isVisible());
    const auto picture = box.createComponentSnapshot (box.getLocalBounds());
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 81; x < 85; ++x)
            ASSERT_EQ (picture.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST (MeterMarks, sevenMarksScaledWithTheirFont)
{
    QBXComponentBase panel;
    // The marks are right-justified, which every mark must report.
    MeterLabels marks (Justification::right);
    panel.addAndMakeVisible (marks);

    const char* texts[] { "0", "-5", "-10", "-20", "-30", "-40", "-inf" };
    const auto list = marks.marks();
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i]->getText(), texts[i]);
        EXPECT_EQ (list[i]->getParentComponent(), &marks);
        EXPECT_EQ (list[i]->getJustificationType(), Justification (Justification::right));
        // Both flags start true, so the expectation fails unless the call clears the click flag.
        bool clicks = true, childClicks = true;
        list[i]->getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks);
        // The same colour as the default look's Label text.
        EXPECT_EQ (list[i]->findColour (Label::textColourId), Colour (0xff747d81));
    }

    panel.setScale (0.8f);
    // The scale is set before the bounds, so the marks lay out scaled.
    marks.setBounds (0, 0, 48, 300);

    for (auto* mark : list)
        EXPECT_FLOAT_EQ (mark->getFont().getHeight(), 11.2f) << mark->getText();

    // edges scaled and moved outwards: "-5" at 34 x 0.8 = 27.2 spans 27 to ceil (36.8) = 37
    EXPECT_EQ (marks.minus5.getBounds(), Rectangle<int> (0, 27, 48, 10));
    // The -inf mark at 288 with a height of 10 ends at 298, inside the 300-pixel height.
    EXPECT_EQ (marks.minusInfinity.getBounds(), Rectangle<int> (0, 288, 48, 10));
    // The top mark stays at 0, at the same height of 10 as the others.
    EXPECT_EQ (marks.zero.getBounds(), Rectangle<int> (0, 0, 48, 10));

    keepRenderForLooking (onGround (marks), "meter-marks-small");

    // at 0.9: 30.6 to ceil (41.4), never less than the scaled mark
    panel.setScale (0.9f);
    marks.setBounds (0, 0, 54, 340);
    // With 30.6 rounded down and 41.4 rounded up, the -5 mark spans 30 to 42, a height of 12, at
    // the given width of 54.
    EXPECT_EQ (marks.minus5.getBounds(), Rectangle<int> (0, 30, 54, 12));
}

TEST (ProductLook, fontsOfAlertTitlesAndMenus)
{
    KestruneMorvekDefaultLookAndFeel look;

    // The look's typeface is the embedded font.
    EXPECT_EQ (look.typeface->getName(), "Inter Display") << "the embedded font";
    EXPECT_FLOAT_EQ (look.getAlertWindowTitleFont().getHeight(), 24.0f);
    // The menu font height comes from popupFontHeight, while the alert title stays at 24.
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 32.0f) << "until the editor lays itself out";
    EXPECT_EQ (look.getPopupMenuFont().getTypefaceName(), "Inter Display");

    look.popupFontHeight = 20.0f * 0.8f;
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (look.getAlertWindowTitleFont().getHeight(), 24.0f) << "whatever the scale";
}

TEST (ProductLook, whileInstalledTheDefaultFamilyIsTheEmbeddedFont)
{
    // A font built with no family name uses the default sans family, so its typeface name shows
    // which family is the default.
    const auto systemSans = Font (14.0f).getTypefacePtr()->getName();
    // If the system's font already had this name, the test could not tell the two apart.
    ASSERT_NE (systemSans, "Inter Display") << "the check needs another system font";

    {
        KestruneMorvekDefaultLookAndFeel look;
        look.installAsDefault();
        EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), &look);
        EXPECT_EQ (Font (14.0f).getTypefacePtr()->getName(), "Inter Display");
        // The very typeface object the look holds, not just one with the same name.
        EXPECT_EQ (Font (14.0f).getTypefacePtr(), look.typeface);
    }

    // Once the look leaves scope, the default family is the system's again.
    EXPECT_EQ (Font (14.0f).getTypefacePtr()->getName(), systemSans) << "back to the system's";
}

TEST (ProductLook, editorsOfTwoInstancesClosedInEitherOrderLeaveALiveDefault)
{
    // No product look may be installed at the start, so the end of each pass can tell JUCE's
    // default is back.
    ASSERT_EQ (dynamic_cast<KestruneMorvekDefaultLookAndFeel*> (&LookAndFeel::getDefaultLookAndFeel()), nullptr);
    const auto systemSans = Font (14.0f).getTypefacePtr()->getName();

    // Each pass opens two editors and closes them in one of the two orders.
    for (const bool firstClosesFirst : { true, false })
    {
        KestruneMorvekAudioProcessor one, two;
        auto first = std::make_unique<TestEditor> (one);
        auto second = std::make_unique<TestEditor> (two);
        auto* firstLook = first->defaultLookAndFeel.get();
        auto* secondLook = second->defaultLookAndFeel.get();
        // Each TestEditor installs its own look as the default on opening, so the one opened last
        // is the default.
        EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), secondLook) << "the last opened";

        if (firstClosesFirst)
        {
            first.reset();
            EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), secondLook) << "not the closing editor's to change";
        }
        else
        {
            second.reset();
            EXPECT_EQ (&LookAndFeel::getDefaultLookAndFeel(), firstLook) << "the open editor's look again";

            // what the open editor shows now draws with its own look
            AlertWindow::showMessageBoxAsync (MessageBoxIconType::WarningIcon, "Warning", "Help file does not exist!");
            auto* alert = dynamic_cast<AlertWindow*> (Component::getCurrentlyModalComponent());
            ASSERT_NE (alert, nullptr);
            EXPECT_EQ (&alert->getLookAndFeel(), firstLook);
            keepRenderForLooking (renderPanel (*alert), "product-look-alert");
            // Leaving modal state and dispatching pending messages clears the alert away before
            // the editors close.
            alert->exitModalState (0);
            dispatchPendingMessages();
        }

        // Both are reset; resetting one already closed does nothing.
        first.reset();
        second.reset();

        // JUCE's own again: nothing of the closed editors is left in use
        auto* afterBoth = &LookAndFeel::getDefaultLookAndFeel();
        // Cast to LookAndFeel* so that EXPECT_NE compares pointers of one type.
        EXPECT_NE (afterBoth, static_cast<LookAndFeel*> (firstLook));
        EXPECT_NE (afterBoth, static_cast<LookAndFeel*> (secondLook));
        EXPECT_EQ (Font (14.0f).getTypefacePtr()->getName(), systemSans);
    }
}

//==============================================================================
// Alerts: a warning, an information and a question each show their icon whole, beside their
// text, for a message of a few words, of a few lines and of many.
namespace
{
    // the icons' colours over the alert's ground: a warning's red, the others' teal
    bool isWarningInk (Colour c)  { return c.getRed() > c.getGreen() + 40; }
    // A pixel counts as circle ink when blue exceeds red by more than 40, and as text ink when red
    // is over 100 and red and blue are within 12 of each other.
    bool isCircleInk (Colour c)   { return c.getBlue() > c.getRed() + 40; }
    bool isTextInk (Colour c)     { return c.getRed() > 100 && std::abs (c.getRed() - c.getBlue()) < 12; }

    // Returns the smallest rectangle holding every matching pixel inside within, clipped to the
    // image, or an empty one if none match; ink at 3, 4 and at 7, 5 gives x 3, y 4, width 5,
    // height 2.
    Rectangle<int> inkBox (const Image& image, Rectangle<int> within, bool (*isInk) (Colour))
    {
        Rectangle<int> box;
        within = within.getIntersection (image.getBounds());

        for (int y = within.getY(); y < within.getBottom(); ++y)
            for (int x = within.getX(); x < within.getRight(); ++x)
                if (isInk (image.getPixelAt (x, y)))
                    box = box.isEmpty() ? Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });

        return box;
    }
}

TEST (ProductLook, anAlertsIconIsWholeAndBesideItsTextAtEverySize)
{
    KestruneMorvekDefaultLookAndFeel look;
    look.installAsDefault();

    // A short message, a two-sentence one, and a long one of 24 repeats with its trailing space
    // trimmed.
    const String messages[] {
        "Help file does not exist!",
        "A preset named \"Crunch Bus\" already exists in \"Drums\". Do you want to replace it?",
        String::repeatedString ("A preset name can't contain this. ", 24).trimEnd(),
    };

    struct Icon { MessageBoxIconType type; bool (*isInk) (Colour); const char* name; };
    const Icon icons[] {
        { MessageBoxIconType::WarningIcon,  isWarningInk, "warning" },
        { MessageBoxIconType::InfoIcon,     isCircleInk,  "information" },
        { MessageBoxIconType::QuestionIcon, isCircleInk,  "question" },
    };

    for (const auto& icon : icons)
        for (const auto& message : messages)
        {
            SCOPED_TRACE (String (icon.name) + ", " + String (message.length()) + " characters");
            // The alert is built and captured without being shown, at scale 1.
            AlertWindow alert ("Save preset", message, icon.type);
            alert.addButton ("OK", 0);
            const auto picture = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
            keepRenderForLooking (picture, String ("alert-") + icon.name + "-" + String (message.length()));

            // the icon's ink, whole: clear of the window's edge all round, about as wide as tall
            const auto iconInk = inkBox (picture, picture.getBounds(), icon.isInk);
            ASSERT_FALSE (iconInk.isEmpty()) << "no icon drawn";
            // The icon must lie at least 4 pixels inside every edge, and be within 4 pixels as
            // wide as it is tall.
            EXPECT_TRUE (picture.getBounds().reduced (4).contains (iconInk)) << iconInk.toString() << " in " << picture.getBounds().toString();
            EXPECT_NEAR (iconInk.getWidth(), iconInk.getHeight(), 4) << iconInk.toString();
            EXPECT_GE (iconInk.getWidth(), 32) << "large enough to read";

            // and the text, above the buttons and inside the frame, entirely right of it
            const auto textRows = picture.getBounds().reduced (4).withBottom (alert.getHeight() * 95 / 100 - 40);
            const auto textInk = inkBox (picture, textRows, isTextInk);
            ASSERT_FALSE (textInk.isEmpty());
            // The text's leftmost ink must start right of the icon's rightmost ink.
            EXPECT_GT (textInk.getX(), iconInk.getRight()) << "text " << textInk.toString() << ", icon " << iconInk.toString();
        }
}
