/*
 * Tests the per-user settings file. A PluginSettings reads an XML file into a value tree when it
 * is constructed. When the file is missing or unreadable, it falls back to a "settings" tree with
 * a "gui" child and a GUI size of 2. Setters change only the tree. Only write() saves the whole
 * tree, including a foreign root and unknown children, creating missing folders on the way. Each
 * test works in a temporary folder of its own.
 */
#include "support/StateFixture.h"
#include <gtest/gtest.h>
#include "processor/models/PluginSettings.h"

TEST (PluginSettings, WithoutAFileTheDefaultsApplyAndNothingIsWritten)
{
    TempFolder temp;
    // The "sub" folder is never created, which lets the last check show that nothing made it.
    const auto file = (temp / "sub").getChildFile ("plugin.settings");

    PluginSettings settings (file);
    EXPECT_EQ (settings.getGuiSize(), 2);
    EXPECT_TRUE (settings.state.hasType ("settings"));
    EXPECT_TRUE (settings.state.getChildWithName ("gui").isValid());
    EXPECT_FALSE ((bool) settings.state.getChildWithName ("gui").getProperty (StateKeys::enableAnimation, false));
    EXPECT_TRUE ((bool) settings.state.getChildWithName ("gui").getProperty (StateKeys::showWelcomeScreen, true));

    // Calling the setter alone writes nothing to disk.
    settings.setGuiSize (3);
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (file.getParentDirectory().exists());
}

TEST (PluginSettings, WrittenFileHasTheExactTextAndReadsBack)
{
    TempFolder temp;
    const auto file = (temp / "Kestrune").getChildFile ("plugin.settings");

    {
        PluginSettings settings (file);
        settings.setGuiSize (1);
        // enable_animation is set directly on the tree, to show that write() saves whatever the
        // tree holds, with attributes in the order they were set.
        settings.state.getOrCreateChildWithName (settings.guiChildName, nullptr).setProperty (StateKeys::enableAnimation, true, nullptr);
        ASSERT_TRUE (settings.write());
    }

    // The exact text is compared, including the XML declaration, the blank line and the CRLF line
    // ends.
    EXPECT_EQ (fileText (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<settings>\r\n"
               "  <gui size=\"1\" enable_animation=\"1\"/>\r\n"
               "</settings>\r\n");

    // A fresh instance reading the file back sees the values that were written.
    PluginSettings again (file);
    EXPECT_EQ (again.getGuiSize(), 1);
    EXPECT_TRUE ((bool) again.state.getChildWithName ("gui")[StateKeys::enableAnimation]);
}

TEST (PluginSettings, StoredSizesReadAsIntegers)
{
    TempFolder temp;
    // "big" reads as 0: a size that is present is parsed as an integer, not replaced by the
    // default. A missing attribute, a missing gui child, text that is not XML, an unclosed tag and
    // the attribute holding a lone high byte all give the default 2.
    const std::vector<std::pair<const char*, int>> cases {
        { "<settings><gui size=\"3\"/></settings>", 3 },
        { "<settings><gui size=\"big\"/></settings>", 0 },
        { "<settings><gui/></settings>", 2 },
        { "<settings/>", 2 },
        { "not xml at all", 2 },
        { "<settings><gui size=\"3\"></settings>", 2 },
        { "<settings><gui size=\"\xff\"/></settings>", 2 },
    };

    for (const auto& [text, size] : cases)
    {
        const auto file = temp / "plugin.settings";
        // The same file is overwritten for each case before a new instance reads it.
        file.replaceWithData (text, std::strlen (text));
        PluginSettings settings (file);
        EXPECT_EQ (settings.getGuiSize(), size) << text;
    }

    // A folder given as the settings path reads like a missing file, so the defaults apply.
    PluginSettings fromFolder (temp.folder);
    EXPECT_EQ (fromFolder.getGuiSize(), 2);
}

TEST (PluginSettings, ForeignRootAndUnknownContentAreKeptOnRewrite)
{
    TempFolder temp;
    const auto file = temp / "plugin.settings";
    // The root is named prefs rather than settings, and carries an attribute and a child the class
    // does not use.
    file.replaceWithText ("<prefs extra=\"x\"><gui size=\"2\" show_welcome_screen=\"0\"/><other a=\"b\"/></prefs>");

    PluginSettings settings (file);
    EXPECT_EQ (settings.getGuiSize(), 2);
    settings.setGuiSize (3);

    // setting a value touches the tree only
    EXPECT_EQ (fileText (file), "<prefs extra=\"x\"><gui size=\"2\" show_welcome_screen=\"0\"/><other a=\"b\"/></prefs>");

    // Only now does the file change: the new size is saved, and the foreign root, its attribute,
    // the welcome-screen flag and the unknown child all survive.
    ASSERT_TRUE (settings.write());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("prefs"));
    EXPECT_EQ (xml->getStringAttribute ("extra"), "x");
    EXPECT_EQ (xml->getChildByName ("gui")->getIntAttribute ("size"), 3);
    EXPECT_EQ (xml->getChildByName ("gui")->getStringAttribute ("show_welcome_screen"), "0");
    EXPECT_EQ (xml->getChildByName ("other")->getStringAttribute ("a"), "b");
}

TEST (PluginSettings, DefaultFileLivesInThePerUserFolder)
{
    // The default path is Kestrune/Kestrune Morvek/plugin.settings, below the folder that
    // XDG_CONFIG_HOME names.
    const auto file = PluginSettings::getDefaultSettingsFile();
    EXPECT_EQ (file.getFileName(), "plugin.settings");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Kestrune Morvek");
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFileName(), "Kestrune");
    EXPECT_TRUE (file.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))));
}
