#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One registration of the image loader: a key and the embedded PNG data it names. The data
    is not owned: it is compiled into the module and lives as long as the module. */
struct ImageRecord
{
    juce::String name;
    const void* data = nullptr;
    int size = 0;
};

namespace juce
{

/** The process-wide registry of embedded filmstrip images, by key (letter case ignored).

    Images are decoded on request through JUCE's image cache, which is keyed by the data's
    address: every request for one registration hands out the same decoded pixels, so a
    second editor, or a second look-and-feel on the same key, costs no decoding and no memory.

    Message thread only, except that getInstance may be called from any thread: creation is
    guarded, the record list is not. The instance lives until JUCE deletes its
    deleted-at-shutdown objects. */
class QBXImageLoader : public DeletedAtShutdown
{
public:
    ~QBXImageLoader() override;

    /** Appends a registration. An existing record with the same key is not replaced: lookups
        keep finding the first one. */
    void addImage (const String& key, const void* data, int size);

    /** The image of the first record whose key matches (letter case ignored); failing that,
        with a non-empty override folder that exists, the file named by the key inside it;
        otherwise a null image. */
    Image getImage (const String& key, const String& overrideFolder);

    OwnedArray<ImageRecord> records;

    JUCE_DECLARE_SINGLETON (QBXImageLoader, false)

private:
    QBXImageLoader() = default;

    JUCE_DECLARE_NON_COPYABLE (QBXImageLoader)
};

} // namespace juce

/** A filmstrip loaded by key and cut into equal frames. Held by value in a look-and-feel; its
    images keep their pixels alive through JUCE's reference counting, independently of the
    loader and the cache. Message thread only. */
struct FilmstripImages
{
    /** Loads the strip of key (and of alternateKey, falling back to the main strip). A key
        that finds no image leaves the record as it was. A frame count below 1, or a strip
        with fewer rows (or columns) than frames, gives an empty strip: no frames at all,
        never a zero-sized frame. The two int arguments are accepted for callers that pass
        them and are not used. */
    void load (const juce::String& key, const juce::String& alternateKey, int frameCount,
               int unusedA, int unusedB, const juce::String& overrideFolder);

    /** Frame index of the main (or alternate) strip, sharing the strip's pixels. An index
        outside the strip's whole frames gives a null image, so rows left over below the last
        whole frame are never shown. */
    juce::Image getFrame (int index, bool alternate) const;

    /** Where that frame lies in its strip (getStrip), empty where getFrame gives a null image. */
    juce::Rectangle<int> getFrameArea (int index, bool alternate) const;

    /** The smallest rectangle, in a frame's own pixels, outside which two frames of the main
        strip are the same: empty for frames that are alike, the whole frame when only one of
        the indices has a frame. */
    juce::Rectangle<int> getChangedArea (int fromIndex, int toIndex) const;

    /** The main (or alternate) strip whole. */
    const juce::Image& getStrip (bool alternate) const noexcept { return alternate ? alternateImage : image; }

    /** Releases both images and sets every count and size back to 0. */
    void clear();

    int numFrames = 0;
    juce::Image image;
    juce::Image alternateImage;
    bool horizontal = false;
    int frameWidth = 0;
    int frameHeight = 0;
};
