// The mapping record, the mapping model and its file format.

#include <gtest/gtest.h>

#include "processor/models/MidiMappingModel.h"
#include "support/FileFixture.h"
#include "support/MessageLoop.h"
#include "support/MidiMappingFixture.h"

using namespace MidiMappingFixture;

TEST (MidiMappingRecord, DefaultsAndCopiesAllSixFields)
{
    const Mapping fresh;
    // A fresh mapping has type and signal 0, an empty data1, and number, custom value and
    // lastValue at -1.
    EXPECT_EQ (describe (fresh), "0 0  -1 -1 -1");

    auto m = makeMapping (3, 2, "/p.kestrune", 17, 4);
    m.lastValue = 99;
    // The copy keeps lastValue too, which makeMapping does not set.
    const Mapping copy = m;
    EXPECT_EQ (describe (copy), "3 2 /p.kestrune 17 4 99");
}

//==============================================================================
TEST (MidiMappingModel, NewModelWritesAnEmptyListByteForByte)
{
    TempFolder temp;
    auto model = createMidiMappingModel();
    EXPECT_TRUE (model->mappings.isEmpty());
    EXPECT_EQ (model->getFileWildcard(), "*.qbxmidi");

    // The path goes through two folders that do not exist yet and has an unrelated extension;
    // writeToFile writes it all the same.
    const auto file = (temp / "a").getChildFile ("b/empty.any");
    ASSERT_TRUE (model->writeToFile (file));

    EXPECT_EQ (fileText (file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                "<midi product=\"Kestrune Morvek\">\r\n"
                                "  <mappings/>\r\n"
                                "</midi>\r\n");
    // Writing to a file does not make it the current file.
    EXPECT_EQ (model->currentFile, juce::File());
}

TEST (MidiMappingModel, WritesMappingsInListOrderWrappingLongAttributeLists)
{
    TempFolder temp;
    auto model = createMidiMappingModel();
    model->addMapping (makeMapping (1, 1, "gain", 7));
    // In this mapping, number would begin well past column 60 of the attribute list, so it goes on
    // a new line indented 13 spaces, the width of four spaces and "<mapping ", which puts it under
    // type. The other two mappings end before column 60 and stay on one line. The ampersand is
    // written as &amp;.
    model->addMapping (makeMapping (3, 3, "/presets/a rather long folder name/Fat & Warm.kestrune", 60, 2));
    model->addMapping (makeMapping (2, 2, "liveScene", 0, 5));

    const auto file = temp / "set.qbxmidi";
    ASSERT_TRUE (model->writeToFile (file));

    // an attribute that starts beyond 60 columns of attributes goes on a new line, under the first
    EXPECT_EQ (fileText (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<midi product=\"Kestrune Morvek\">\r\n"
               "  <mappings>\r\n"
               "    <mapping type=\"1\" signal=\"1\" data1=\"gain\" number=\"7\" custom_value=\"-1\"/>\r\n"
               "    <mapping type=\"3\" signal=\"3\" data1=\"/presets/a rather long folder name/Fat &amp; Warm.kestrune\"\r\n"
               "             number=\"60\" custom_value=\"2\"/>\r\n"
               "    <mapping type=\"2\" signal=\"2\" data1=\"liveScene\" number=\"0\" custom_value=\"5\"/>\r\n"
               "  </mappings>\r\n"
               "</midi>\r\n");

    auto read = createMidiMappingModel();
    // Reading the written file back gives the same described mappings.
    read->loadMappings (file);
    EXPECT_EQ (listOf (*read), listOf (*model));
}

TEST (MidiMappingModel, LoadingAppendsSoTheSameFileTwiceDoublesTheList)
{
    TempFolder temp;
    // The upper-case extension is accepted, so the extension check ignores case.
    const auto file = temp / "maps.QBXMIDI";
    // The root's name does not matter, and every child of the first mappings element is read
    // whatever its tag. The second mappings element is not read.
    writeText (file, "<other><mappings>"
                     "<mapping type=\"1\" signal=\"1\" data1=\"gain\" number=\"7\" custom_value=\"-1\"/>"
                     "<anything type=\"2\" signal=\"2\" data1=\"liveNextGroup\" number=\"3\"/>"
                     "<mapping data1=\"mode\"/>"
                     "</mappings><mappings><mapping type=\"1\"/></mappings></other>");

    auto model = createMidiMappingModel();
    // This mapping stays at the head of the list: loading appends to the list rather than
    // replacing it.
    model->addMapping (makeMapping (1, 3, "active", 64));
    model->loadMappings (file);
    model->loadMappings (file);

    // Attributes missing from the file read as 0, not the -1 of a fresh mapping, while lastValue
    // stays -1. The third entry has only data1.
    const juce::StringArray once { "1 1 gain 7 -1 -1", "2 2 liveNextGroup 3 0 -1", "0 0 mode 0 0 -1" };
    juce::StringArray expected { "1 3 active 64 -1 -1" };
    expected.addArray (once);
    expected.addArray (once);
    EXPECT_EQ (listOf (*model), expected);
    EXPECT_EQ (model->currentFile, file);
}

TEST (MidiMappingModel, LoadIgnoresWhatIsNoMappingFileAndKeepsAnUnreadableOneAsCurrent)
{
    TempFolder temp;
    const juce::String good = "<midi><mappings><mapping type=\"1\" signal=\"1\" data1=\"gain\" number=\"1\"/></mappings></midi>";
    const auto wrongExtension = temp / "maps.xml";
    writeText (wrongExtension, good);
    const auto folder = temp / "folder.qbxmidi";
    folder.createDirectory();
    const auto broken = temp / "broken.qbxmidi";
    writeText (broken, "<midi><mappings><mapping type=\"1\">");
    const auto deep = temp / "deep.qbxmidi";
    // A hundred thousand nested elements, deeper than any mapping file.
    writeText (deep, juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000));

    struct Case { const char* what; juce::File file; bool becomesCurrent; };
    // A missing file, a wrong extension or a folder is skipped, and the earlier current file
    // stays. A file that fails to parse still becomes current but adds nothing.
    const Case cases[] = {
        { "missing file", temp / "missing.qbxmidi", false },
        { "wrong extension", wrongExtension, false },
        { "folder", folder, false },
        { "not well-formed", broken, true },
        { "nested deeper than any mapping file", deep, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto model = createMidiMappingModel();
        model->currentFile = temp / "earlier.qbxmidi";

        model->loadMappings (c.file);

        EXPECT_TRUE (model->mappings.isEmpty());
        EXPECT_EQ (model->currentFile, c.becomesCurrent ? c.file : temp / "earlier.qbxmidi");
    }
}

TEST (MidiMappingModel, SaveWritesTheDefaultFileOnlyForTheMappingExtension)
{
    TempFolder temp;
    auto model = createMidiMappingModel();
    // The default file is deleted here and again at the end, so the test neither depends on it nor
    // leaves it behind.
    const auto defaultFile = model->getDefaultMappingsFile();
    defaultFile.deleteFile();
    EXPECT_EQ (defaultFile, model->getMappingsFolder().getChildFile ("Default.qbxmidi"));
    // With no current file, getMappingsFile gives the default file.
    EXPECT_EQ (model->getMappingsFile(), defaultFile);

    model->addMapping (makeMapping (1, 1, "gain", 9));
    model->saveMappings();

    // Saving without a current file writes the default file and makes it current.
    EXPECT_EQ (model->currentFile, defaultFile);
    auto read = createMidiMappingModel();
    read->loadMappings (defaultFile);
    EXPECT_EQ (listOf (*read), listOf (*model));
    defaultFile.deleteFile();

    // saveMappings does not write a current file that lacks the .qbxmidi extension.
    model->currentFile = temp / "maps.txt";
    model->saveMappings();
    EXPECT_FALSE ((temp / "maps.txt").exists());
}

TEST (MidiMappingModel, EveryAppendedMappingPostsOneNotificationMostRecentListenerFirst)
{
    TempFolder temp;
    const auto file = temp / "two.qbxmidi";
    // Two empty mapping elements still count as two appended mappings, each posting its notice.
    writeText (file, "<midi><mappings><mapping/><mapping/></mappings></midi>");

    auto model = createMidiMappingModel();
    std::vector<juce::String> log;
    CountingListener first (log, "first"), second (log, "second");
    model->addListener (&first);
    model->addListener (&second);

    // Three mappings arrive (one added, two loaded), so each listener expects three notices, the
    // later-added listener hearing first each time.
    model->addMapping (makeMapping (1, 1, "gain", 1));
    model->loadMappings (file);
    EXPECT_TRUE (log.empty()) << "listeners hear of it later, on the message thread";

    ASSERT_TRUE (runPostedCalls());
    EXPECT_EQ (log, (std::vector<juce::String> { "second", "first", "second", "first", "second", "first" }));
    model->removeListener (&first);
    model->removeListener (&second);
}

TEST (MidiMappingModel, NoNotificationRunsAfterTheModelIsGone)
{
    std::vector<juce::String> log;
    CountingListener listener (log, "listener");

    {
        // The model is destroyed while its notice is still posted.
        auto model = createMidiMappingModel();
        model->addListener (&listener);
        model->addMapping (makeMapping (1, 1, "gain", 1));
    }

    ASSERT_TRUE (runPostedCalls());
    EXPECT_TRUE (log.empty());
}
