// The preset bar of the built plug-in in a real window, used as a person uses it: the save
// menu and the new-preset dialog with a name typed on the keyboard, the overwrite question and
// the question before a new preset replaces one of the same name, the preset menu and its bank
// sub-menus, the arrows, renaming by double-click (never a factory preset), the load dialog,
// and the name in italics once a knob has moved. Every test gives
// the plug-in a data folder of its own, so its presets never meet the user's or another test's.
// The name the bar shows is read off the screenshot by matching it against the candidate names
// drawn in the embedded faces.

#include "support/EditorWindowSession.h"

#include <gtest/gtest.h>

using namespace juce;
using EditorWindow::Session;
using EditorWindow::WindowManager;

namespace
{
    // at "Large" the editor's canvas is the screen
    const String largeSettings { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<settings><gui size=\"3\" enable_animation=\"0\"/></settings>" };

    constexpr int barX = 971;
    const Rectangle<int> nameArea { barX + 71, 8, 220, 29 };
    const Point<int> loadButton { barX + 14, 9 + 11 };
    const Point<int> saveButton { barX + 40 + 11, 9 + 11 };
    const Point<int> previousArrow { barX + 294 + 6, 11 + 4 };
    const Point<int> nextArrow { barX + 294 + 6, 25 + 4 };
    constexpr float nameFontHeight = 329 * 0.05f;

    /** A data folder of the test's own for the plug-in, where it keeps its presets; removed
        with everything in it. */
    struct PluginDataFolder
    {
        PluginDataFolder() { folder.createDirectory(); }
        ~PluginDataFolder() { folder.deleteRecursively(); }

        StringArray environment() const { return { "XDG_DATA_HOME=" + folder.getFullPathName() }; }
        File presets() const { return folder.getChildFile ("Kestrune/Kestrune Morvek/Presets"); }

        /** A preset file as the plug-in writes them, holding one value of "Punch" (0 to 100);
            the root attributes go in as written (type="factory" makes a factory preset). */
        File writePreset (const String& relativePath, int punch, const String& rootAttributes = {}) const
        {
            const auto file = presets().getChildFile (relativePath);
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kestrune_morvek" + rootAttributes + ">\n"
                                               "  <PARAM id=\"paramPunch\" value=\"" + String (punch) + "\"/>\n"
                                               "</kestrune_morvek>\n"));
            return file;
        }

        File folder { File::createTempFile ("plugin-data") };
    };

    //==============================================================================
    /** The embedded faces, from the same Debian files the build embeds. */
    Typeface::Ptr face (bool italic)
    {
        static const auto load = [] (const char* path)
        {
            MemoryBlock data;
            File (path).loadFileAsData (data);
            return Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        };
        static const Typeface::Ptr regular = load ("/usr/share/fonts/opentype/inter/InterDisplay-Regular.otf");
        static const Typeface::Ptr slanted = load ("/usr/share/fonts/opentype/inter/InterDisplay-Italic.otf");
        return italic ? slanted : regular;
    }

    /** How much ink each pixel of the area holds, 0 (background) to 1 (the text's colour): the
        name is one colour on a dark ground, so brightness above the ground, scaled by the
        brightest pixel, is the glyphs' coverage. */
    std::vector<float> inkOf (const Image& image, Rectangle<int> area)
    {
        std::vector<float> brightness;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                brightness.push_back (image.getPixelAt (x, y).getPerceivedBrightness());

        auto sorted = brightness;
        std::nth_element (sorted.begin(), sorted.begin() + (long) sorted.size() / 2, sorted.end());
        const auto ground = sorted[sorted.size() / 2];
        const auto top = *std::max_element (brightness.begin(), brightness.end());
        const auto range = jmax (0.05f, top - ground);

        for (auto& b : brightness)
            b = jlimit (0.0f, 1.0f, (b - ground) / range);

        return brightness;
    }

    /** The name as a label of the bar's size draws it, white on black. */
    Image drawnName (const String& name, bool italic)
    {
        Label label;
        label.setFont (Font (face (italic)).withHeight (nameFontHeight));
        label.setJustificationType (Justification::left);
        label.setColour (Label::textColourId, Colours::white);
        label.setColour (Label::backgroundColourId, Colours::black);
        label.setSize (nameArea.getWidth(), nameArea.getHeight());
        label.setText (name, dontSendNotification);
        return label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f).convertedToFormat (Image::RGB);
    }

    struct NameShown
    {
        String name;
        bool italic = false;
        float mismatch = 1.0f;      // of the best candidate, mean ink difference per pixel
        float nextMismatch = 1.0f;  // of the best candidate that is another name or style
    };

    /** Which of the candidate names, upright or in italics, the bar shows in the screenshot:
        the one whose ink matches best, allowing the text to sit a few pixels off. */
    NameShown nameShown (const Image& screenshot, const StringArray& candidates)
    {
        NameShown best;

        for (const auto& name : candidates)
            for (const bool italic : { false, true })
            {
                const auto drawn = drawnName (name, italic);
                const auto drawnInk = inkOf (drawn, drawn.getBounds().reduced (4));
                auto mismatch = 1.0f;

                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                    {
                        const auto shownInk = inkOf (screenshot, nameArea.reduced (4).translated (dx, dy));
                        double total = 0;
                        for (size_t i = 0; i < drawnInk.size(); ++i)
                            total += std::abs (drawnInk[i] - shownInk[i]);
                        mismatch = jmin (mismatch, (float) (total / (double) drawnInk.size()));
                    }

                if (mismatch < best.mismatch)
                {
                    best.nextMismatch = best.mismatch;
                    best = { name, italic, mismatch, best.nextMismatch };
                }
                else
                {
                    best.nextMismatch = jmin (best.nextMismatch, mismatch);
                }
            }

        return best;
    }

    /** Checks that the bar shows this name in this style, clearly closer than any other. A
        click's effect reaches the screen a moment later on a loaded machine, so the bar is
        looked at again for a while before the last look decides. */
    void expectName (Session& session, const String& shotName, const String& name, bool italic, const StringArray& others)
    {
        auto candidates = others;
        candidates.addIfNotAlreadyThere (name);
        NameShown seen;

        session.waitFor ([&]
        {
            seen = nameShown (session.screenshot (shotName), candidates);
            return seen.name == name && seen.italic == italic;
        });

        EXPECT_EQ (seen.name, name) << shotName;
        EXPECT_EQ (seen.italic, italic) << shotName << ": " << name;
        EXPECT_LT (seen.mismatch * 2.0f, seen.nextMismatch) << shotName << ": the name shown is not clearly " << name;
    }

    //==============================================================================
    /** The middle of row `row` (from 0) of a pop-up menu of `rows` plain items. */
    Point<int> menuRow (Rectangle<int> menu, int row, int rows)
    {
        return { menu.getCentreX(), menu.getY() + (menu.getHeight() * (2 * row + 1)) / (2 * rows) };
    }

    /** Points at a row of a menu and returns the sub-menu that opens beside it (on whichever
        side the screen has room): the menu window that was not there before. */
    Rectangle<int> openSubMenu (Session& session, Rectangle<int> menu, int row, int rows)
    {
        const auto before = session.windowsNamed ("menu");
        session.moveTo (menuRow (menu, row, rows));

        for (const auto& m : session.waitForMenus (before))
            if (! before.contains (m))
                return m;

        ADD_FAILURE() << "no sub-menu opened";
        return {};
    }

    /** Opens the preset menu with a click on the name. */
    Rectangle<int> openPresetMenu (Session& session)
    {
        session.click (session.inWindow (nameArea.getCentre()));
        const auto menus = session.waitForMenus();
        return menus.isEmpty() ? Rectangle<int>() : menus.getFirst();
    }

    /** The dialogs' two buttons sit side by side below their fields: "CANCEL", then "SAVE". */
    Point<int> saveInDialog (Rectangle<int> dialog)
    {
        return { dialog.getX() + dialog.getWidth() * 65 / 100, dialog.getY() + dialog.getHeight() * 86 / 100 };
    }

    /** A warning's one button, in the middle of its foot: JUCE puts it 40 pixels high with
        its bottom at 95 % of the window's height. */
    Point<int> okInWarning (Rectangle<int> warning)
    {
        return { warning.getCentreX(), warning.getY() + warning.getHeight() * 95 / 100 - 20 };
    }

    /** The overwrite question's two small buttons sit side by side in the middle below the
        question, however wide the question makes the window: "NO", then "YES". */
    Point<int> answerToQuestion (Rectangle<int> question, bool yes)
    {
        return { question.getCentreX() + (yes ? 36 : -36), question.getY() + question.getHeight() * 86 / 100 };
    }

    /** "Punch" as a preset file holds it. */
    double punchInFile (const File& preset)
    {
        const auto document = parseXML (preset);
        const auto* punch = document != nullptr ? document->getChildByAttribute ("id", "paramPunch") : nullptr;
        return punch != nullptr ? punch->getDoubleAttribute ("value") : -1.0;
    }

    float punchOf (Session& session) { return session.text ("Punch").getFloatValue(); }

    /** "Punch" as the host sees it once it is `expected`, or after a while, whatever it is then. */
    float punchSoon (Session& session, float expected)
    {
        auto punch = punchOf (session);
        for (int attempt = 0; attempt < 20 && punch != expected; ++attempt)
        {
            session.command ("wait 100");
            punch = punchOf (session);
        }
        return punch;
    }

    /** Whether the file is there, given a moment to be written. */
    bool appears (Session& session, const File& file)
    {
        for (int attempt = 0; attempt < 30 && ! file.existsAsFile(); ++attempt)
            session.command ("wait 100");
        return file.existsAsFile();
    }
}

//==============================================================================
// The tests that type and open dialogs run on a bare X server and under a window manager,
// where the dialogs are windows that the window manager gives the keyboard focus.
struct PresetBarDialogs : ::testing::TestWithParam<WindowManager> {};

INSTANTIATE_TEST_SUITE_P (PresetBarWindow, PresetBarDialogs, ::testing::Values (WindowManager::none, WindowManager::openbox),
                          [] (const auto& info) { return EditorWindow::nameOf (info.param); });

namespace
{
    /** Whether a dialog's middle lies on the editor's (within the pixel that halving rounds
        away), not on the screen's. */
    void expectCentredOnTheEditor (Session& session, Rectangle<int> dialog)
    {
        const auto editor = session.inWindow (Rectangle<int> (session.windowSize().x, session.windowSize().y));
        EXPECT_NEAR (dialog.getCentreX(), editor.getCentreX(), 1) << dialog.toString() << " over " << editor.toString();
        EXPECT_NEAR (dialog.getCentreY(), editor.getCentreY(), 1) << dialog.toString() << " over " << editor.toString();
    }
}

TEST_P (PresetBarDialogs, SavingANewPresetThroughTheDialogWritesItAndTheBarShowsItsName)
{
    PluginDataFolder data;
    Session session ("preset-save", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Crunch Bus" };
    expectName (session, "start", "Default", false, names);

    session.set ("Punch", 0.42f);

    session.click (session.inWindow (saveButton));
    const auto saveMenu = session.waitForMenus();
    ASSERT_EQ (saveMenu.size(), 1);
    session.screenshotOfScreen ("save-menu");

    // the default preset has no file to overwrite: "Save as new preset..." is the only item
    session.chooseFromMenu (menuRow (saveMenu.getFirst(), 0, 1));
    const auto dialogs = session.waitForWindows ("NEW PRESET");
    ASSERT_EQ (dialogs.size(), 1);
    session.screenshotOfScreen ("new-preset-dialog");
    expectCentredOnTheEditor (session, dialogs.getFirst());

    // the name field has the keys at once, its proposal selected: typing replaces it
    session.xdotool ({ "type", "--delay", "60", "Crunch Bus" });
    session.screenshotOfScreen ("name-typed");
    session.click (saveInDialog (dialogs.getFirst()));
    EXPECT_TRUE (session.waitForNoWindows ("NEW PRESET"));

    // without banks the dialog proposed "Bank 1", which the save made
    const auto saved = data.presets().getChildFile ("User/Bank 1/Crunch Bus.kestrune");
    ASSERT_TRUE (appears (session, saved));
    const auto document = parseXML (saved);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "kestrune_morvek");
    const auto* punch = document->getChildByAttribute ("id", "paramPunch");
    ASSERT_NE (punch, nullptr);
    EXPECT_EQ (punch->getDoubleAttribute ("value"), 42.0);
    EXPECT_EQ (data.presets().getChildFile ("User").findChildFiles (File::findFilesAndDirectories, true).size(), 2)
        << "the bank and the preset, nothing else";

    expectName (session, "saved", "Crunch Bus", false, names);
}

namespace
{
    /** Chooses User Presets > bank > preset from the preset menu; without a default preset the
        menu holds "Factory Presets" and "User Presets", and here one bank of one preset. */
    void chooseTheOnlyUserPreset (Session& session, const String& shotName)
    {
        const auto menu = openPresetMenu (session);
        const auto banks = openSubMenu (session, menu, 1, 2);
        const auto presets = openSubMenu (session, banks, 0, 1);
        ASSERT_FALSE (presets.isEmpty());
        session.moveTo (menuRow (presets, 0, 1));
        session.screenshotOfScreen (shotName);
        session.chooseFromMenu (menuRow (presets, 0, 1));
        EXPECT_TRUE (session.waitForNoWindows ("menu"));
    }
}

TEST (PresetBarWindow, AMovedKnobTurnsTheNameItalicAndLoadingThePresetFromTheMenuBringsTheKnobBack)
{
    PluginDataFolder data;
    data.writePreset ("User/Bank 1/Crunch Bus.kestrune", 42);
    Session session ("preset-menu", largeSettings, data.environment());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Crunch Bus" };

    chooseTheOnlyUserPreset (session, "menu-open");
    EXPECT_EQ (punchSoon (session, 42.0f), 42.0f);
    expectName (session, "loaded", "Crunch Bus", false, names);

    session.drag (session.inWindow (EditorWindow::punchKnob.getCentre()), { 0, -40 });
    const auto moved = punchOf (session);
    EXPECT_GT (moved, 45.0f);
    session.command ("wait 100");   // the bar looks at the preset every 33 ms
    expectName (session, "changed", "Crunch Bus", true, names);

    // choosing the current preset again drops the change
    chooseTheOnlyUserPreset (session, "menu-again");
    EXPECT_EQ (punchSoon (session, 42.0f), 42.0f);
    expectName (session, "reloaded", "Crunch Bus", false, names);
}

TEST (PresetBarWindow, TheArrowsStepThroughThePresetsInMenuOrderAndStopAtTheEnds)
{
    PluginDataFolder data;
    data.writePreset ("Default.kestrune", 0);
    data.writePreset ("User/_02 Pads/Pad 10.kestrune", 60);
    data.writePreset ("User/_02 Pads/Pad 9.kestrune", 30);
    Session session ("preset-arrows", largeSettings, data.environment());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Pad 9", "Pad 10" };
    expectName (session, "start", "Default", false, names);

    // the menu's order: Default, then the user bank with "Pad 9" before "Pad 10"
    const struct { Point<int> arrow; const char* name; float punch; } steps[] {
        { nextArrow, "Pad 9", 30 }, { nextArrow, "Pad 10", 60 }, { nextArrow, "Pad 10", 60 },
        { previousArrow, "Pad 9", 30 }, { previousArrow, "Default", 0 }, { previousArrow, "Default", 0 },
    };

    int step = 0;
    for (const auto& s : steps)
    {
        session.click (session.inWindow (s.arrow));
        EXPECT_EQ (punchSoon (session, s.punch), s.punch) << "step " << step;
        expectName (session, "step-" + String (step), s.name, false, names);
        ++step;
    }
}

TEST_P (PresetBarDialogs, ADoubleClickOnTheNameRenamesThePresetOnReturnAndEscapeLeavesItAlone)
{
    PluginDataFolder data;
    const auto original = data.writePreset ("User/Bank 1/Crunch Bus.kestrune", 42);
    const auto renamed = original.getSiblingFile ("Bus Glue.kestrune");
    Session session ("preset-rename", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Crunch Bus", "Bus Glue", "Thrown Away" };
    chooseTheOnlyUserPreset (session, "menu-open");
    expectName (session, "loaded", "Crunch Bus", false, names);

    // the first press opens the preset menu, the second closes it and opens the name's editor
    session.doubleClick (session.inWindow (nameArea.getCentre()));
    EXPECT_TRUE (session.waitForNoWindows ("menu"));
    session.xdotool ({ "key", "--delay", "50", "ctrl+a" });
    session.xdotool ({ "type", "--delay", "60", "Thrown Away" });
    session.screenshot ("typed-then-escape");
    session.xdotool ({ "key", "Escape", "sleep", "0.3" });
    EXPECT_TRUE (original.existsAsFile());
    EXPECT_FALSE (original.getSiblingFile ("Thrown Away.kestrune").exists());
    expectName (session, "after-escape", "Crunch Bus", false, names);

    session.doubleClick (session.inWindow (nameArea.getCentre()));
    session.xdotool ({ "key", "--delay", "50", "ctrl+a" });
    session.xdotool ({ "type", "--delay", "60", "Bus Glue" });
    session.xdotool ({ "key", "Return", "sleep", "0.3" });
    EXPECT_TRUE (appears (session, renamed));
    EXPECT_FALSE (original.exists());
    expectName (session, "after-return", "Bus Glue", false, names);

    // still the current preset under its new name: the menu ticks it, and choosing it loads it
    session.set ("Punch", 0.1f);
    chooseTheOnlyUserPreset (session, "menu-renamed");
    EXPECT_EQ (punchSoon (session, 42.0f), 42.0f);
}

TEST_P (PresetBarDialogs, OverwritingAsksFirstAndABlankNameIsRefusedAndTheDialogComesBack)
{
    PluginDataFolder data;
    const auto preset = data.writePreset ("User/Bank 1/Crunch Bus.kestrune", 42);
    Session session ("preset-overwrite", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Crunch Bus" };
    chooseTheOnlyUserPreset (session, "menu-open");
    session.drag (session.inWindow (EditorWindow::punchKnob.getCentre()), { 0, 20 });
    const auto moved = punchOf (session);
    ASSERT_NE (moved, 42.0f);
    expectName (session, "changed", "Crunch Bus", true, names);

    session.click (session.inWindow (saveButton));
    auto saveMenu = session.waitForMenus();
    ASSERT_EQ (saveMenu.size(), 1);
    session.chooseFromMenu (menuRow (saveMenu.getFirst(), 0, 2));
    const auto question = session.waitForWindows ("OVERWRITE PRESET");
    ASSERT_EQ (question.size(), 1);
    session.screenshotOfScreen ("question");
    EXPECT_EQ (punchInFile (preset), 42.0) << "nothing is written before the answer";

    session.click (answerToQuestion (question.getFirst(), true));
    EXPECT_TRUE (session.waitForNoWindows ("OVERWRITE PRESET"));
    expectName (session, "overwritten", "Crunch Bus", false, names);
    EXPECT_EQ (punchInFile (preset), (double) moved);

    // a name of blanks is refused like any unusable name: a warning says why and no file is made
    session.click (session.inWindow (saveButton));
    saveMenu = session.waitForMenus();
    ASSERT_EQ (saveMenu.size(), 1);
    session.chooseFromMenu (menuRow (saveMenu.getFirst(), 1, 2));
    auto dialog = session.waitForWindows ("NEW PRESET");
    ASSERT_EQ (dialog.size(), 1);
    session.xdotool ({ "type", "--delay", "60", "   " });
    session.click (saveInDialog (dialog.getFirst()));
    const auto refusal = session.waitForWindows ("Save preset");
    ASSERT_EQ (refusal.size(), 1);
    session.screenshotOfScreen ("refused-name");
    expectCentredOnTheEditor (session, refusal.getFirst());
    EXPECT_EQ (preset.getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories | File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (preset.getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories, "*"), 1);
    expectName (session, "after-error", "Crunch Bus", false, names);

    // the warning read, the dialog comes back to correct the name, its field taking the keys
    session.click (okInWarning (refusal.getFirst()));
    dialog = session.waitForWindows ("NEW PRESET");
    ASSERT_EQ (dialog.size(), 1) << "the dialog came back";
    session.screenshotOfScreen ("dialog-back");
    session.xdotool ({ "key", "--delay", "50", "ctrl+a" });
    session.xdotool ({ "type", "--delay", "60", "Crunch Bus 2" });
    session.click (saveInDialog (dialog.getFirst()));
    EXPECT_TRUE (appears (session, preset.getSiblingFile ("Crunch Bus 2.kestrune")));
}

namespace
{
    /** Saves the settings as a new preset of this name through the save menu (the default
        preset's, which holds "Save as new preset..." alone) and the dialog, in the bank the
        dialog proposes; returns where the question that follows shows, if one does. */
    Array<Rectangle<int>> saveAsNewPresetNamed (Session& session, const String& name, const String& shotName)
    {
        session.click (session.inWindow (saveButton));
        const auto saveMenu = session.waitForMenus();
        if (saveMenu.size() != 1)
        {
            ADD_FAILURE() << "no save menu";
            return {};
        }

        session.chooseFromMenu (menuRow (saveMenu.getFirst(), 0, 1));
        const auto dialog = session.waitForWindows ("NEW PRESET");
        if (dialog.size() != 1)
            return {};

        session.xdotool ({ "type", "--delay", "60", name });
        session.click (saveInDialog (dialog.getFirst()));
        EXPECT_TRUE (session.waitForNoWindows ("NEW PRESET"));
        const auto question = session.waitForWindows ("OVERWRITE PRESET");
        session.screenshotOfScreen (shotName);
        return question;
    }
}

TEST_P (PresetBarDialogs, SavingANewPresetUnderTheNameOfOneInTheBankAsksFirstAndNoLeavesItAlone)
{
    PluginDataFolder data;
    const auto bright = data.writePreset ("User/Bank 1/Bright.kestrune", 42);
    Session session ("preset-replace", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Bright" };
    expectName (session, "start", "Default", false, names);
    session.set ("Punch", 0.7f);

    auto question = saveAsNewPresetNamed (session, "Bright", "question");
    ASSERT_EQ (question.size(), 1) << "replacing a preset needs a question first";
    EXPECT_EQ (punchInFile (bright), 42.0) << "nothing is written before the answer";

    expectCentredOnTheEditor (session, question.getFirst());
    session.click (answerToQuestion (question.getFirst(), false));
    EXPECT_TRUE (session.waitForNoWindows ("OVERWRITE PRESET"));
    EXPECT_EQ (punchInFile (bright), 42.0) << "NO leaves the preset as it was";
    expectName (session, "after-no", "Default", true, names);   // still the default preset, changed
    EXPECT_EQ (punchOf (session), 70.0f);

    // the dialog comes back with the name as typed: saved again unchanged, it asks again
    const auto dialog = session.waitForWindows ("NEW PRESET");
    ASSERT_EQ (dialog.size(), 1) << "the dialog came back";
    session.click (saveInDialog (dialog.getFirst()));
    question = session.waitForWindows ("OVERWRITE PRESET");
    session.screenshotOfScreen ("question-again");
    ASSERT_EQ (question.size(), 1);
    session.click (answerToQuestion (question.getFirst(), true));
    EXPECT_TRUE (session.waitForNoWindows ("OVERWRITE PRESET"));
    EXPECT_TRUE (session.waitFor ([&] { return punchInFile (bright) == 70.0; })) << "YES replaces it";
    expectName (session, "after-yes", "Bright", false, names);
    EXPECT_EQ (bright.getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories), 1);
}

TEST_P (PresetBarDialogs, ADoubleClickOnAFactoryPresetsNameOpensNoEditorAndRenamesNothing)
{
    PluginDataFolder data;
    const auto factory = data.writePreset ("Factory/Warm Tape.kestrune", 42, " type=\"factory\"");
    Session session ("preset-factory-name", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();
    const StringArray names { "Default", "Warm Tape", "Renamed" };

    // Factory Presets > Warm Tape
    const auto menu = openPresetMenu (session);
    const auto factoryPresets = openSubMenu (session, menu, 0, 2);
    ASSERT_FALSE (factoryPresets.isEmpty());
    session.chooseFromMenu (menuRow (factoryPresets, 0, 1));
    EXPECT_TRUE (session.waitForNoWindows ("menu"));
    EXPECT_EQ (punchSoon (session, 42.0f), 42.0f);
    expectName (session, "loaded", "Warm Tape", false, names);

    // the first press opens the preset menu and the second closes it, as for any preset; the
    // keys typed then reach no name editor
    session.doubleClick (session.inWindow (nameArea.getCentre()));
    EXPECT_TRUE (session.waitForNoWindows ("menu"));
    session.xdotool ({ "key", "--delay", "50", "ctrl+a" });
    session.xdotool ({ "type", "--delay", "60", "Renamed" });
    expectName (session, "typed", "Warm Tape", false, names);
    session.xdotool ({ "key", "Return", "sleep", "0.3" });

    expectName (session, "after-return", "Warm Tape", false, names);
    EXPECT_TRUE (factory.existsAsFile());
    EXPECT_EQ (factory.getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories), 1);
    EXPECT_TRUE (session.windowsNamed ("Rename preset").isEmpty()) << "nothing was asked for, so nothing was refused";
}

TEST_P (PresetBarDialogs, TheLoadButtonOpensAFileDialogInThePresetFolderAndTheFileChosenLoads)
{
    PluginDataFolder data;
    data.writePreset ("User/Bank 1/Crunch Bus.kestrune", 42);
    Session session ("preset-load", largeSettings, data.environment(), GetParam());
    ASSERT_TRUE (session.isRunning());
    session.open();

    session.click (session.inWindow (loadButton));
    const auto dialogs = session.waitForWindows ("Load preset");
    ASSERT_EQ (dialogs.size(), 1);
    session.screenshotOfScreen ("dialog");
    expectCentredOnTheEditor (session, dialogs.getFirst());

    // the dialog lists the preset folder; the only entry there is "User", in it "Bank 1", in
    // that the preset: three double-clicks on the first row of the list open them in turn
    const auto dialog = dialogs.getFirst();
    const Point<int> firstRow { dialog.getX() + 70, dialog.getY() + 94 };
    const Rectangle<int> firstRowArea { firstRow.x - 60, firstRow.y - 8, 300, 16 };
    Image previous;
    for (const auto* step : { "user", "bank", "preset" })
    {
        // the folder is read on a thread of its own: its entry replaces the last one a while
        // after the click
        Image shown;
        EXPECT_TRUE (session.waitFor ([&]
        {
            shown = session.screenshotOfScreen (String ("in-") + step);
            return EditorWindow::brightPixels (shown, firstRowArea, 0.5f) > 20
                && (previous.isNull() || EditorWindow::difference (previous, shown, firstRowArea) > 0.01f);
        })) << "the " << step << " folder's entry never showed";
        previous = shown;
        ASSERT_EQ (session.windowsNamed ("Load preset").size(), 1) << "gone before the " << step << " was opened";
        session.doubleClick (firstRow);
    }

    EXPECT_EQ (punchSoon (session, 42.0f), 42.0f);
    EXPECT_TRUE (session.waitForNoWindows ("Load preset"));
    expectName (session, "loaded", "Crunch Bus", false, { "Default", "Crunch Bus" });
}
