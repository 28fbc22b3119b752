// The about box: where its rows and button sit, when the manual button shows, and what
// opening the manual does with a file, without one and with a folder of that name.

#include "support/MessageLoop.h"
#include "support/PanelRender.h"
#include "support/RecordingGraphics.h"
#include "support/TestEditor.h"
#include "support/UiEvents.h"

#include "processor/AppFolders.h"
#include "ui/editor/AboutComponent.h"
#include "ui/product/KestruneMorvekAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace juce;

namespace
{
    // The folder below the program-files app folder where the about box looks for the manual when
    // no folder names are given; the fixture deletes it before and after each test, so every test
    // starts without a manual.
    File manualFolder()
    {
        return QBX::getAppFolder (QBX::AppFolder::programFiles).getChildFile ("Kestrune").getChildFile ("Kestrune Morvek");
    }

    // The path setManualPath resolves to by default, which several tests compare against
    // about.manualFile.
    File manualFile() { return manualFolder().getChildFile ("Kestrune Morvek Manual.pdf"); }

    /** The alert that is up now, if any. */
    AlertWindow* shownAlert()
    {
        // The dynamic_cast yields null both when nothing is modal and when the modal component is
        // something other than an alert.
        return dynamic_cast<AlertWindow*> (Component::getCurrentlyModalComponent());
    }

    // Closes every alert still up, including those left behind by a failed assertion, and then
    // dispatches pending messages so the closing has run before the next step.
    void closeAlerts()
    {
        while (auto* alert = shownAlert())
            alert->exitModalState (0);

        dispatchPendingMessages();
    }

    /** An "xdg-open" of our own first on the PATH, which writes down its arguments, one a
        line, after their count. */
    struct FakeViewer
    {
        // The script writes to a ".part" file and then renames it, so waitForArguments, which
        // waits only for the record to exist, never reads a half-written one. Putting bin first on
        // PATH means a lookup of "xdg-open" by name finds this script.
        FakeViewer()
        {
            bin.createDirectory();
            const auto script = bin.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + record.getFullPathName() + ".part\"\n"
                                    "mv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
            oldPath = SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");
            setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
        }

        // Restoring PATH and deleting the record means a later FakeViewer cannot mistake this
        // run's record for its own.
        ~FakeViewer()
        {
            setenv ("PATH", oldPath.toRawUTF8(), 1);
            bin.deleteRecursively();
            record.deleteFile();
        }

        /** The lines written by the viewer, once it has run (empty when it never did). */
        StringArray waitForArguments (int timeoutMs = 3000)
        {
            // On a timeout the record is still missing, and the result is whatever an empty file
            // loads as. trimEnd drops the last newline, so a single argument gives exactly two
            // lines: "1" and then the path.
            pumpMessagesUntil ([this] { return record.existsAsFile(); }, timeoutMs);
            return StringArray::fromLines (record.loadFileAsString().trimEnd());
        }

        // Both paths are fixed names in the temp folder, shared by every FakeViewer, which is why
        // each one deletes them when it ends.
        File bin { File::getSpecialLocation (File::tempDirectory).getChildFile ("fake-viewer-bin") };
        File record { File::getSpecialLocation (File::tempDirectory).getChildFile ("fake-viewer-args") };
        String oldPath;
    };

    // The about box is a member, so it still exists when TearDown closes any alert it opened.
    struct AboutBox : ::testing::Test
    {
        void SetUp() override    { manualFolder().deleteRecursively(); }
        void TearDown() override { closeAlerts(); manualFolder().deleteRecursively(); }

        // The same four strings TestEditor passes, which the in-editor test reads back.
        AboutComponent about { "Kestrune", "Kestrune Morvek", "1.0.3", "1a2b3c" };
    };
}

TEST_F (AboutBox, rowsAndButtonAtTheFullCanvas)
{
    // This is the canvas at scale 1.0; 33.25 below is 665 / 20, and the button's left edge 585
    // plus half its width, 65, gives 650, the middle of 1300.
    about.setBounds (0, 0, 1300, 665);

    const int expectedTops[] { 86, 172, 259, 345 };
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ (AboutComponent::getRowArea (row, 1300, 665), Rectangle<int> (0, expectedTops[row - 1], 1300, 66)) << row;

    EXPECT_FLOAT_EQ (AboutComponent::getTextHeight (665), 33.25f);
    EXPECT_EQ (about.openManualButton.getBounds(), Rectangle<int> (585, 484, 130, 46));
}

TEST_F (AboutBox, paintsTheFourRowsWhereTheyBelong)
{
    about.wrapperName = "VST3";
    about.setBounds (0, 0, 1300, 665);

    Image picture;
    const auto glyphs = paintAndRecord (about, &picture);
    ASSERT_FALSE (glyphs.empty());

    // glyphs by row: every one in the 33.25-high font, on a baseline inside one of the rows
    const int tops[] { 86, 172, 259, 345 };
    int perRow[4] {};

    for (const auto& glyph : glyphs)
    {
        EXPECT_FLOAT_EQ (glyph.fontHeight, 33.25f);

        // The rows do not overlap (86 to 152, 172 to 238, and so on) and the bounds are strict, so
        // at most one row matches a baseline.
        int row = -1;
        for (int r = 0; r < 4; ++r)
            if (glyph.origin.y > (float) tops[r] && glyph.origin.y < (float) (tops[r] + 66))
                row = r;

        ASSERT_GE (row, 0) << "a glyph on no row, baseline at " << glyph.origin.y;
        ++perRow[row];
    }

    // "Kestrune Morvek", "Kestrune", "1.0.3 (1a2b3c)", "VST3 64-bit", without their blanks
    EXPECT_EQ (perRow[0], 14);
    EXPECT_EQ (perRow[1], 8);
    EXPECT_EQ (perRow[2], 13);
    EXPECT_EQ (perRow[3], 10);

    // a dark veil over what lies below: black at 80 %
    EXPECT_EQ (picture.getPixelAt (5, 5), Colour (0xcc000000));
}

TEST_F (AboutBox, manualButtonShowsOnlyForARegularFile)
{
    // Empty folder names make the box fall back to the product's own folder below the vendor's.
    about.setManualPath ("Kestrune Morvek", {}, {});
    EXPECT_EQ (about.manualFile, manualFile());
    EXPECT_FALSE (about.openManualButton.isVisible()) << "no file";

    ASSERT_TRUE (manualFile().createDirectory());
    about.setManualPath ("Kestrune Morvek", {}, {});
    EXPECT_FALSE (about.openManualButton.isVisible()) << "a folder of that name";

    // The directory sitting at the manual's path has to go before a regular file can be created
    // there.
    manualFolder().deleteRecursively();
    ASSERT_TRUE (manualFile().create());
    about.setManualPath ("Kestrune Morvek", {}, {});
    EXPECT_TRUE (about.openManualButton.isVisible());

    // the check runs only when the path is set
    manualFile().deleteFile();
    EXPECT_TRUE (about.openManualButton.isVisible());

    // two folder names replace the product's folder
    about.setManualPath ("Kestrune Morvek", "Docs", "English");
    EXPECT_EQ (about.manualFile, QBX::getAppFolder (QBX::AppFolder::programFiles)
                                     .getChildFile ("Kestrune/Docs/English/Kestrune Morvek Manual.pdf"));
    about.setManualPath ("Kestrune Morvek", "Docs", {});
    EXPECT_EQ (about.manualFile, manualFile()) << "one name alone is not used";
}

TEST_F (AboutBox, withoutAProgramFolderThereIsNoManualAtAll)
{
    // With no program folder the result stays empty, whether or not folder names are given.
    EXPECT_EQ (AboutComponent::manualFileBelow (File(), "Kestrune", "Kestrune Morvek", {}, {}), File());
    EXPECT_EQ (AboutComponent::manualFileBelow (File(), "Kestrune", "Kestrune Morvek", "a", "b"), File());

    // an empty path is no file, wherever the host's working folder is
    about.manualFile = File();
    about.openManual();
    ASSERT_NE (shownAlert(), nullptr);
}

TEST_F (AboutBox, openingAMissingManualOrAFolderWarns)
{
    // The second pass puts a directory where the manual should be. The first pass creates nothing,
    // so no cleanup is needed between the two passes.
    for (const bool folderInstead : { false, true })
    {
        if (folderInstead)
            ASSERT_TRUE (manualFile().createDirectory());

        // A fresh viewer in each pass; its destructor removes any record before the next pass
        // starts.
        FakeViewer viewer;
        about.setManualPath ("Kestrune Morvek", {}, {});
        about.openManual();

        auto* alert = shownAlert();
        ASSERT_NE (alert, nullptr) << "folder: " << folderInstead;
        EXPECT_EQ (alert->getName(), "Warning");
        EXPECT_EQ (alert->getDescription(), "Warning. Help file does not exist!") << "title and message";
        EXPECT_EQ (alert->getNumButtons(), 1);
        closeAlerts();

        // The short wait is enough here, because no run of the viewer is expected at all.
        EXPECT_TRUE (viewer.waitForArguments (300).isEmpty()) << "nothing is opened";
    }
}

TEST_F (AboutBox, theMissingManualsWarningOpensCentredOnTheEditorsWindow)
{
    // The window is 1040 x 532, which is 0.8 of the 1300 x 665 canvas, the editor's Small size.
    DesktopWindow window (1040, 532);
    window.setTopLeftPosition (20, 30);
    window.addAndMakeVisible (about);
    about.setBounds (window.getLocalBounds());

    about.setManualPath ("Kestrune Morvek", {}, {});
    about.openManual();

    auto* alert = shownAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_LE (alert->getScreenBounds().getCentre().getDistanceFrom (window.getScreenBounds().getCentre()), 1)
        << alert->getScreenBounds().toString() << " over " << window.getScreenBounds().toString();
    closeAlerts();
    // The box is detached first, because the fixture member outlives the window.
    window.removeChildComponent (&about);
}

// The manual's name contains spaces, so a count of "1" shows the whole path arrived as a single
// argument rather than being split into words.
TEST_F (AboutBox, anExistingManualGoesToTheViewerAsOneArgument)
{
    ASSERT_TRUE (manualFile().create());
    FakeViewer viewer;

    about.setManualPath ("Kestrune Morvek", {}, {});
    about.openManual();

    EXPECT_EQ (shownAlert(), nullptr);
    const auto arguments = viewer.waitForArguments();
    ASSERT_EQ (arguments.size(), 2);
    EXPECT_EQ (arguments[0], "1");
    EXPECT_EQ (arguments[1], manualFile().getFullPathName());
}

TEST_F (AboutBox, anExecutableManualIsOpenedNotRun)
{
    // a "manual" that is a program must reach the viewer like any document
    const auto marker = File::getSpecialLocation (File::tempDirectory).getChildFile ("manual-was-run");
    // Deleting the marker first keeps one left over from an earlier run from looking like a run
    // now.
    marker.deleteFile();
    // SetUp deleted the folder, and replaceWithText needs its parent to exist.
    ASSERT_TRUE (manualFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (manualFile().replaceWithText ("#!/bin/sh\ntouch \"" + marker.getFullPathName() + "\"\n", false, false, "\n"));
    ASSERT_TRUE (manualFile().setExecutePermission (true));
    FakeViewer viewer;

    about.setManualPath ("Kestrune Morvek", {}, {});
    about.openManual();

    const auto arguments = viewer.waitForArguments();
    ASSERT_EQ (arguments.size(), 2);
    EXPECT_EQ (arguments[1], manualFile().getFullPathName());
    EXPECT_FALSE (marker.exists());
}

TEST_F (AboutBox, theButtonOpensTheManualAndAClickElsewhereHidesTheBox)
{
    DesktopWindow window (1300, 665);
    window.addAndMakeVisible (about);
    about.setBounds (window.getLocalBounds());

    ASSERT_TRUE (manualFile().create());
    about.setManualPath ("Kestrune Morvek", {}, {});
    ASSERT_TRUE (about.openManualButton.isVisible());
    manualFile().deleteFile();   // so the button's click ends in the warning, which shows it ran

    window.clickThroughPeer (about.openManualButton.getBounds().getCentre().toFloat());
    EXPECT_TRUE (about.isVisible()) << "a click on the button leaves the box up";
    ASSERT_NE (shownAlert(), nullptr) << "the button asked for the manual";
    closeAlerts();

    // The point (100, 600) lies outside the button, which spans 585 to 715 across and 484 to 530
    // down, and outside the row texts.
    window.clickThroughPeer ({ 100.0f, 600.0f });
    EXPECT_FALSE (about.isVisible());
}

TEST (AboutBoxInEditor, theEditorAddsItHiddenWithTheFormatName)
{
    // This test uses TestEditor, not the product editor, so only the base editor's setup of the
    // box is checked.
    KestruneMorvekAudioProcessor processor;
    TestEditor editor (processor);

    EXPECT_EQ (editor.aboutComponent.getParentComponent(), &editor.mainContainer);
    EXPECT_FALSE (editor.aboutComponent.isVisible());
    EXPECT_EQ (editor.aboutComponent.productName, "Kestrune Morvek");
    EXPECT_EQ (editor.aboutComponent.versionText, "1.0.3");
    EXPECT_EQ (editor.aboutComponent.buildId, "1a2b3c");
    EXPECT_EQ (editor.aboutComponent.wrapperName, editor.getWrapperTypeName());
}

TEST (AboutBoxInEditor, shownOverTheProductEditorItVeilsEverythingBelowButItsOwnTexts)
{
    manualFolder().deleteRecursively();
    // The file is made before the editor exists, because the button's visibility is settled only
    // when the path is set.
    ASSERT_TRUE (manualFile().create());

    {
        KestruneMorvekAudioProcessor processor;
        KestruneMorvekAudioProcessorEditor editor (processor, processor.getParameterTree());
        // Id 3 is the Large size at scale 1.0, so the render's pixels line up with the canvas
        // coordinates used below.
        editor.guiSizeComboBox.setSelectedId (3, sendNotificationSync);
        ASSERT_TRUE (editor.aboutComponent.openManualButton.isVisible()) << "the manual is there";

        const auto before = renderPanel (editor);
        editor.aboutComponent.setBounds (editor.mainContainer.getLocalBounds());
        editor.aboutComponent.setVisible (true);
        const auto after = renderPanel (editor);
        keepRenderForLooking (after, "about-box-over-editor");

        // below the rows and around the button everything shows through at a fifth of its light
        int checked = 0, notVeiled = 0, lit = 0;
        // Every third row from 540 to 657 and every fifth column from 1 to 1296 gives 40 x 260 =
        // 10400 samples below the button. The 1.5 tolerance allows for rounding of the 0.2 factor,
        // and blue is not compared.
        for (int y = 540; y < 660; y += 3)
            for (int x = 1; x < 1300; x += 5)
            {
                const auto under = before.getPixelAt (x, y), veiled = after.getPixelAt (x, y);
                lit += under.getRed() > 40 ? 1 : 0;
                ++checked;

                if (std::abs (veiled.getRed() - under.getRed() * 0.2f) > 1.5f
                     || std::abs (veiled.getGreen() - under.getGreen() * 0.2f) > 1.5f)
                    ++notVeiled;
            }
        // Without this check, an area that was black before the box appeared would pass the veil
        // test trivially.
        EXPECT_GT (lit, 100) << "the area holds the editor's controls, not just black";
        EXPECT_EQ (notVeiled, 0) << "of " << checked;

        // the rows' white text and the button's face sit on top of the veil
        EXPECT_GT (countLightPixels (after, { 0, 86, 1300, 66 }), 100) << "the product's name";
        EXPECT_EQ (editor.aboutComponent.openManualButton.getBounds(), Rectangle<int> (585, 484, 130, 46));
    }

    // This runs after the editor's scope has closed, removing the manual that the test created.
    manualFolder().deleteRecursively();
}
