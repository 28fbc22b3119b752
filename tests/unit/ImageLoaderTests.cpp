// The shared image registry and the filmstrip record: lookups by key, one decoded copy per
// registration, and frames cut out of a strip without ever showing a partial or empty frame.

#include <gtest/gtest.h>

#include "ui/widgets/QBXImageLoader.h"

namespace
{
    // Frame f of a test strip is filled with this opaque colour, so a frame tells its index.
    juce::Colour frameColour (int frame)
    {
        // Red rises and green falls with the index, so frames 0 to 100 used here each get a
        // different opaque colour.
        return juce::Colour (static_cast<juce::uint8> (10 + frame), static_cast<juce::uint8> (200 - frame), 77);
    }

    // The colour of rows below the last whole frame; the leftover test checks that no frame pixel
    // has it.
    const juce::Colour leftoverColour { 0xff00ff00 };

    /** PNG bytes of a vertical strip: frameCount frames of width x frameHeight, each in its own
        colour, then leftoverRows rows of another colour below the last frame. The bytes stay
        alive for the whole run: the loader and JUCE's image cache hold their address. */
    const juce::MemoryBlock& stripPng (int width, int frameHeight, int frameCount, int leftoverRows = 0)
    {
        // One PNG per set of sizes, kept for the whole run. The unique_ptr keeps each block at one
        // address that the loader may hold.
        static std::map<juce::String, std::unique_ptr<juce::MemoryBlock>> made;
        // For example, stripPng (2, 5, 10, 4) is named "2x5x10+4".
        const auto name = juce::String (width) + "x" + juce::String (frameHeight) + "x"
                        + juce::String (frameCount) + "+" + juce::String (leftoverRows);

        // operator[] adds a null slot the first time a name is asked for; that is the sign to
        // build the strip.
        auto& slot = made[name];

        if (slot == nullptr)
        {
            // For example, 10 frames of 5 rows plus 4 leftover rows make a 54-row image.
            juce::Image strip (juce::Image::ARGB, width, frameHeight * frameCount + leftoverRows, true);
            {
                // The Graphics is inside its own braces, so drawing ends before the image is
                // encoded.
                juce::Graphics g (strip);

                for (int f = 0; f < frameCount; ++f)
                {
                    g.setColour (frameColour (f));
                    g.fillRect (0, f * frameHeight, width, frameHeight);
                }

                g.setColour (leftoverColour);
                // With no leftover rows this rectangle has zero height and draws nothing.
                g.fillRect (0, frameHeight * frameCount, width, leftoverRows);
            }

            slot = std::make_unique<juce::MemoryBlock>();
            // The stream writes into the slot's block from its start; it goes out of scope at the
            // closing brace, before the block is returned.
            juce::MemoryOutputStream out (*slot, false);
            juce::PNGImageFormat().writeImageToStream (strip, out);
        }

        return *slot;
    }

    /** Registers key with a strip and returns the loader. */
    juce::QBXImageLoader& registerStrip (const juce::String& key, const juce::MemoryBlock& png)
    {
        auto* loader = juce::QBXImageLoader::getInstance();
        // The size is cast to int to match addImage's parameter. Each test registers its own keys,
        // since another test deletes the instance and its records.
        loader->addImage (key, png.getData(), static_cast<int> (png.getSize()));
        return *loader;
    }

    bool sharesPixels (const juce::Image& a, const juce::Image& b)
    {
        // isValid is checked first, so two null images, which both have null pixel data, do not
        // count as sharing.
        return a.isValid() && a.getPixelData() == b.getPixelData();
    }

    juce::Colour topLeft (const juce::Image& image) { return image.getPixelAt (0, 0); }
}

TEST (ImageLoader, findsAKeyWhateverItsLetterCase)
{
    auto& loader = registerStrip ("CASE_TEST_RES", stripPng (4, 3, 5));

    for (auto key : { "CASE_TEST_RES", "case_test_res", "Case_Test_Res" })
    {
        SCOPED_TRACE (key);
        const auto image = loader.getImage (key, {});
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 4);
        // 5 frames of 3 rows give 15 rows, whatever letter case the key is asked in.
        EXPECT_EQ (image.getHeight(), 15);
    }
}

TEST (ImageLoader, twoRequestsForOneKeyShareOnePixelBuffer)
{
    auto& loader = registerStrip ("SHARED_TEST_RES", stripPng (4, 3, 6));

    const auto first = loader.getImage ("SHARED_TEST_RES", {});
    const auto second = loader.getImage ("shared_test_res", {});

    // The same pixel data for both lookups shows the strip is decoded once, not once per request.
    EXPECT_TRUE (sharesPixels (first, second));
}

TEST (ImageLoader, anUnknownKeyGivesANullImageAndLeavesAStripAsItWas)
{
    auto& loader = registerStrip ("KNOWN_TEST_RES", stripPng (4, 3, 7));

    EXPECT_TRUE (loader.getImage ("NO_SUCH_TEST_RES", {}).isNull());

    FilmstripImages fresh;
    fresh.load ("NO_SUCH_TEST_RES", "NO_SUCH_TEST_RES", 7, 0, 0, {});
    EXPECT_EQ (fresh.numFrames, 0);
    EXPECT_TRUE (fresh.image.isNull());

    FilmstripImages loaded;
    loaded.load ("KNOWN_TEST_RES", "KNOWN_TEST_RES", 7, 0, 0, {});
    const auto before = loaded.image;
    // A failed load into a strip that already holds frames leaves it as it was: 7 frames of 3 rows
    // with the same pixels. The bad-count test shows the opposite.
    loaded.load ("NO_SUCH_TEST_RES", "NO_SUCH_TEST_RES", 3, 0, 0, {});

    EXPECT_EQ (loaded.numFrames, 7);
    EXPECT_EQ (loaded.frameHeight, 3);
    EXPECT_TRUE (sharesPixels (loaded.image, before));
}

TEST (ImageLoader, registeringAKeyAgainKeepsFindingTheFirstRecord)
{
    auto& loader = registerStrip ("REPEATED_TEST_RES", stripPng (4, 3, 8));
    const auto recordsBefore = loader.records.size();
    const auto firstImage = loader.getImage ("REPEATED_TEST_RES", {});

    // as each new editor does: the same key again, here with other data
    for (int editor = 0; editor < 3; ++editor)
        registerStrip ("REPEATED_TEST_RES", stripPng (4, 3, 9));

    // Each registration adds a record, even for a key already held.
    EXPECT_EQ (loader.records.size(), recordsBefore + 3);

    const auto image = loader.getImage ("REPEATED_TEST_RES", {});
    // 24 rows is 8 frames of 3 from the first registration, not the 27 of the later ones, so
    // lookups find the first record.
    EXPECT_EQ (image.getHeight(), 24);
    EXPECT_TRUE (sharesPixels (image, firstImage));
}

TEST (ImageLoader, theInstanceIsOneAndABuiltAgainLoaderStartsEmpty)
{
    auto* loader = juce::QBXImageLoader::getInstance();
    ASSERT_NE (loader, nullptr);
    EXPECT_EQ (juce::QBXImageLoader::getInstance(), loader);

    registerStrip ("GONE_TEST_RES", stripPng (4, 3, 5));
    // Deleting the instance drops every registration; the next getInstance builds a new loader
    // with no records.
    juce::QBXImageLoader::deleteInstance();

    auto* rebuilt = juce::QBXImageLoader::getInstance();
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->records.size(), 0);
    EXPECT_TRUE (rebuilt->getImage ("GONE_TEST_RES", {}).isNull());
}

TEST (ImageLoader, theOverrideFolderServesKeysThatNoRecordHolds)
{
    const auto folder = juce::File::createTempFile ("image-override");
    ASSERT_TRUE (folder.createDirectory());
    const auto& png = stripPng (5, 2, 3);
    ASSERT_TRUE (folder.getChildFile ("FROM_FOLDER_RES").replaceWithData (png.getData(), png.getSize()));
    ASSERT_TRUE (folder.getChildFile ("NOT_AN_IMAGE_RES").replaceWithText ("not a picture"));

    auto* loader = juce::QBXImageLoader::getInstance();

    // A file named by the key in the given folder is decoded when no record holds the key: 3
    // frames of 2 rows give 6.
    EXPECT_EQ (loader->getImage ("FROM_FOLDER_RES", folder.getFullPathName()).getHeight(), 6);
    // An empty folder, a missing file, a file that is not an image, and a folder that does not
    // exist each give a null image.
    EXPECT_TRUE (loader->getImage ("FROM_FOLDER_RES", {}).isNull());
    EXPECT_TRUE (loader->getImage ("MISSING_RES", folder.getFullPathName()).isNull());
    EXPECT_TRUE (loader->getImage ("NOT_AN_IMAGE_RES", folder.getFullPathName()).isNull());
    EXPECT_TRUE (loader->getImage ("FROM_FOLDER_RES", folder.getChildFile ("absent").getFullPathName()).isNull());

    folder.deleteRecursively();
}

TEST (Filmstrip, framesAreEqualSlicesOfTheStripAndShareItsPixels)
{
    registerStrip ("SLICE_TEST_RES", stripPng (3, 4, 101));

    FilmstripImages strip;
    // 101 frames of 4 rows make a 404-row vertical strip.
    strip.load ("SLICE_TEST_RES", "SLICE_TEST_RES", 101, 0, 0, {});

    ASSERT_EQ (strip.numFrames, 101);
    EXPECT_FALSE (strip.horizontal);
    EXPECT_EQ (strip.frameWidth, 3);
    EXPECT_EQ (strip.frameHeight, 4);

    for (int index : { 0, 1, 50, 100 })
    {
        SCOPED_TRACE (index);
        const auto frame = strip.getFrame (index, false);
        ASSERT_TRUE (frame.isValid());
        EXPECT_EQ (frame.getBounds(), juce::Rectangle<int> (0, 0, 3, 4));
        EXPECT_EQ (topLeft (frame), frameColour (index));
        EXPECT_EQ (frame.getPixelAt (2, 3), frameColour (index));

        // a window onto the strip's own pixels, not a copy
        const juce::Image::BitmapData framePixels (frame, juce::Image::BitmapData::readOnly);
        // Frame index starts at row index * 4, for example row 200 for frame 50. Equal data
        // pointers show the frame reads the strip's own memory.
        const juce::Image::BitmapData stripPixels (strip.image, 0, index * 4, 3, 4, juce::Image::BitmapData::readOnly);
        EXPECT_EQ (framePixels.data, stripPixels.data);
    }

    // Indices past the last frame, or below 0, give null.
    EXPECT_TRUE (strip.getFrame (101, false).isNull());
    EXPECT_TRUE (strip.getFrame (-1, false).isNull());
}

TEST (Filmstrip, anUnknownAlternateKeyFallsBackToTheMainStrip)
{
    registerStrip ("MAIN_TEST_RES", stripPng (3, 2, 10));
    registerStrip ("ALTERNATE_TEST_RES", stripPng (3, 2, 11));

    FilmstripImages withAlternate;
    withAlternate.load ("MAIN_TEST_RES", "ALTERNATE_TEST_RES", 10, 0, 0, {});
    // The alternate is its own strip: 11 frames of 2 rows give 22 rows, against 20 for the main
    // strip.
    EXPECT_EQ (withAlternate.alternateImage.getHeight(), 22);
    EXPECT_EQ (withAlternate.image.getHeight(), 20);

    FilmstripImages withoutAlternate;
    withoutAlternate.load ("MAIN_TEST_RES", "NO_SUCH_TEST_RES", 10, 0, 0, {});
    // An unknown alternate key makes the alternate the main image, so frame 9 asked with the
    // alternate flag shows the main strip's frame 9.
    EXPECT_TRUE (sharesPixels (withoutAlternate.alternateImage, withoutAlternate.image));
    EXPECT_EQ (topLeft (withoutAlternate.getFrame (9, true)), frameColour (9));
}

TEST (Filmstrip, rowsLeftOverBelowTheLastWholeFrameAreNeverShown)
{
    // 10 frames of 5 rows and 4 rows more: 54 rows cut into 10 frames are 5 rows each
    registerStrip ("LEFTOVER_TEST_RES", stripPng (2, 5, 10, 4));

    FilmstripImages strip;
    strip.load ("LEFTOVER_TEST_RES", "LEFTOVER_TEST_RES", 10, 0, 0, {});

    // 54 / 10 is 5 in whole rows; the 4 rows below frame 9 belong to no frame.
    ASSERT_EQ (strip.frameHeight, 5);

    for (int index = 0; index < 10; ++index)
    {
        const auto frame = strip.getFrame (index, false);
        ASSERT_EQ (frame.getHeight(), 5) << index;

        for (int y = 0; y < 5; ++y)
            EXPECT_NE (frame.getPixelAt (0, y), leftoverColour) << index << " row " << y;
    }

    EXPECT_TRUE (strip.getFrame (10, false).isNull());
}

TEST (Filmstrip, aFrameCountBelowOneOrAboveTheRowCountGivesAnEmptyStrip)
{
    registerStrip ("SHORT_TEST_RES", stripPng (4, 1, 3));

    struct Case { int frames; };

    for (auto c : { Case { 0 }, Case { -1 }, Case { 4 }, Case { 1000 } })
    {
        SCOPED_TRACE (c.frames);

        // a strip that held frames before must not keep them under a bad count
        FilmstripImages strip;
        // Loaded well before each bad count, so the check shows the bad load empties a strip that
        // held frames.
        strip.load ("SHORT_TEST_RES", "SHORT_TEST_RES", 3, 0, 0, {});
        ASSERT_EQ (strip.numFrames, 3);

        strip.load ("SHORT_TEST_RES", "SHORT_TEST_RES", c.frames, 0, 0, {});

        EXPECT_EQ (strip.numFrames, 0);
        EXPECT_EQ (strip.frameWidth, 0);
        EXPECT_EQ (strip.frameHeight, 0);
        EXPECT_TRUE (strip.image.isNull());
        EXPECT_TRUE (strip.getFrame (0, false).isNull());
    }

    // as many frames as rows is still a strip: one row each
    FilmstripImages oneRowEach;
    oneRowEach.load ("SHORT_TEST_RES", "SHORT_TEST_RES", 3, 0, 0, {});
    // 3 frames over 3 rows give 1 row each; frame 2 is the last row.
    EXPECT_EQ (oneRowEach.frameHeight, 1);
    EXPECT_EQ (topLeft (oneRowEach.getFrame (2, false)), frameColour (2));
}

TEST (Filmstrip, clearEmptiesTheRecord)
{
    registerStrip ("CLEAR_TEST_RES", stripPng (4, 2, 5));

    FilmstripImages strip;
    strip.load ("CLEAR_TEST_RES", "CLEAR_TEST_RES", 5, 0, 0, {});
    ASSERT_TRUE (strip.getFrame (0, false).isValid());

    // clear also empties the alternate image and makes every frame lookup null.
    strip.clear();

    EXPECT_EQ (strip.numFrames, 0);
    EXPECT_EQ (strip.frameWidth, 0);
    EXPECT_EQ (strip.frameHeight, 0);
    EXPECT_TRUE (strip.image.isNull());
    EXPECT_TRUE (strip.alternateImage.isNull());
    EXPECT_TRUE (strip.getFrame (0, false).isNull());
}

TEST (Filmstrip, theChangedAreaIsTheSmallestRectangleAroundEveryPixelTwoFramesDoNotShare)
{
    // four 10 x 10 frames of one grey: frame 1 with a red pixel at (7, 2), frame 2 with one at
    // (1, 8), frame 3 the same as frame 0
    FilmstripImages strip;
    // Built by hand rather than loaded: 4 frames of 10 x 10 stacked into 40 rows. Frame 1's pixel
    // is row 10 + 2, frame 2's is row 20 + 8.
    strip.image = juce::Image (juce::Image::ARGB, 10, 40, true);
    strip.image.clear (strip.image.getBounds(), juce::Colour (0xff404040));
    strip.image.setPixelAt (7, 10 + 2, juce::Colours::red);
    strip.image.setPixelAt (1, 20 + 8, juce::Colours::red);
    strip.alternateImage = strip.image;
    strip.numFrames = 4;
    strip.frameWidth = strip.frameHeight = 10;

    // For 1 to 2 the changed pixels are (7, 2) and (1, 8); the box around both runs x 1 to 7 and y
    // 2 to 8, so 7 x 7 at (1, 2).
    struct Case { int from, to; juce::Rectangle<int> changed; };
    const Case cases[] {
        { 0, 3, {} },                   // alike
        { 0, 1, { 7, 2, 1, 1 } },
        { 1, 2, { 1, 2, 7, 7 } },       // the lower pixel lies further left
        { 2, 1, { 1, 2, 7, 7 } },
        { 0, 4, { 0, 0, 10, 10 } },     // no frame 4: all of frame 0 goes
        { -1, 0, { 0, 0, 10, 10 } },
        { -1, 7, {} },                  // nothing shown either side
    };

    for (const auto& c : cases)
        EXPECT_EQ (strip.getChangedArea (c.from, c.to), c.changed) << c.from << " to " << c.to;
}
