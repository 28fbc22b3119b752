/*
 * Keeps a singleton list of images held in memory under names. A key is looked up without regard
 * to case, and when no name matches, a file of that name in an override folder is used instead;
 * both paths go through ImageCache. FilmstripImages loads a strip of equal vertical frames, with
 * an optional alternate strip, through that loader. It cuts single frames out of the strip and
 * finds the smallest rectangle that differs between two frames, so a redraw can be limited to it.
 */
#include "QBXImageLoader.h"

#include <cstring>

namespace juce
{

JUCE_IMPLEMENT_SINGLETON (QBXImageLoader)

QBXImageLoader::~QBXImageLoader()
{
    // The records are removed from the last one down. The singleton pointer is then cleared, so
    // getInstance does not hand out this object again.
    for (int i = records.size(); --i >= 0;)
        records.remove (i);

    clearSingletonInstance();
}

void QBXImageLoader::addImage (const String& key, const void* data, int size)
{
    // Duplicate keys are all kept; a lookup returns the first one added.
    records.add (new ImageRecord { key, data, size });
}

Image QBXImageLoader::getImage (const String& key, const String& overrideFolder)
{
    for (auto* record : records)
    {
        if (record->name.equalsIgnoreCase (key))
        {
            // A key that is found but has no bytes gives a null image and does not fall through to
            // the folder.
            if (record->data == nullptr || record->size <= 0)
                return {};

            return ImageCache::getFromMemory (record->data, record->size);
        }
    }

    if (overrideFolder.isNotEmpty())
    {
        const File folder (overrideFolder);

        // The key is used as a file name inside the folder; a folder that does not exist gives a
        // null image.
        if (folder.isDirectory())
            return ImageCache::getFromFile (folder.getChildFile (key));
    }

    return {};
}

} // namespace juce

void FilmstripImages::load (const juce::String& key, const juce::String& alternateKey, int frameCount,
                            int, int, const juce::String& overrideFolder)
{
    auto* loader = juce::QBXImageLoader::getInstance();

    if (loader == nullptr)
        return;

    auto strip = loader->getImage (key, overrideFolder);
    auto alternate = loader->getImage (alternateKey, overrideFolder);

    // A missing main strip leaves the frames loaded earlier as they were, while a strip too short
    // for its frame count clears them.
    if (strip.isNull())
        return;

    // Fewer rows than frames would make every frame zero rows high.
    if (frameCount < 1 || strip.getHeight() < frameCount)
    {
        clear();
        return;
    }

    image = strip;
    // Without an alternate strip, the alternate frames are drawn from the main strip.
    alternateImage = alternate.isNull() ? strip : alternate;
    numFrames = frameCount;
    horizontal = false;
    frameWidth = strip.getWidth();
    // The division is an integer one: 10 frames in a 105-row strip are 10 rows each, and the last
    // 5 rows belong to no frame.
    frameHeight = strip.getHeight() / frameCount;
}

juce::Image FilmstripImages::getFrame (int index, bool alternate) const
{
    const auto area = getFrameArea (index, alternate);

    if (area.isEmpty())
        return {};

    return getStrip (alternate).getClippedImage (area);
}

juce::Rectangle<int> FilmstripImages::getFrameArea (int index, bool alternate) const
{
    const auto& strip = getStrip (alternate);

    if (strip.isNull() || numFrames < 1 || frameWidth < 1 || frameHeight < 1)
        return {};

    // An index below 0 or at numFrames or beyond lies outside wholeFrames and gives an empty area.
    const auto frame = horizontal ? juce::Rectangle<int> (index * frameWidth, 0, frameWidth, frameHeight)
                                  : juce::Rectangle<int> (0, index * frameHeight, frameWidth, frameHeight);

    // Only whole frames: rows (or columns) left over after the last one are not a frame.
    const auto wholeFrames = horizontal ? juce::Rectangle<int> (0, 0, numFrames * frameWidth, frameHeight)
                                        : juce::Rectangle<int> (0, 0, frameWidth, numFrames * frameHeight);
    const auto area = frame.getIntersection (wholeFrames).getIntersection (strip.getBounds());

    return area.isEmpty() ? juce::Rectangle<int>() : area;
}

juce::Rectangle<int> FilmstripImages::getChangedArea (int fromIndex, int toIndex) const
{
    const auto from = getFrameArea (fromIndex, false);
    const auto to = getFrameArea (toIndex, false);

    if (from.isEmpty() && to.isEmpty())
        return {};

    // When only one of the frames exists, or their sizes differ, the whole of the larger size is
    // reported as changed, measured from the frame's origin.
    if (from.isEmpty() || to.isEmpty() || from.getWidth() != to.getWidth() || from.getHeight() != to.getHeight())
        return { 0, 0, juce::jmax (from.getWidth(), to.getWidth()), juce::jmax (from.getHeight(), to.getHeight()) };

    // Both frames are read from the main strip and compared pixelStride bytes per pixel, in
    // coordinates relative to the frame.
    const juce::Image::BitmapData a (image, from.getX(), from.getY(), from.getWidth(), from.getHeight());
    const juce::Image::BitmapData b (image, to.getX(), to.getY(), to.getWidth(), to.getHeight());
    const auto pixelBytes = a.pixelStride;
    const auto differs = [&] (int x, int y)
    {
        const auto* p = a.getPixelPointer (x, y);
        const auto* q = b.getPixelPointer (x, y);

        for (int i = 0; i < pixelBytes; ++i)
            if (p[i] != q[i])
                return true;

        return false;
    };

    // left starts past the last column and right before the first, so the first differing row sets
    // both of them.
    int top = -1, bottom = -1, left = a.width, right = -1;

    for (int y = 0; y < a.height; ++y)
    {
        // Whole rows are compared first, so rows that are identical skip the per-pixel search.
        if (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (pixelBytes * a.width)) == 0)
            continue;

        if (top < 0)
            top = y;

        bottom = y;

        // only columns outside those known to change can widen the area
        for (int x = 0; x < left; ++x)
            if (differs (x, y))
            {
                left = x;
                break;
            }

        for (int x = a.width - 1; x > right; --x)
            if (differs (x, y))
            {
                right = x;
                break;
            }
    }

    if (top < 0)
        return {};

    // The bounds are inclusive: rows 3 to 5 and columns 2 to 7 give a 6 by 3 area at (2, 3).
    return { left, top, right + 1 - left, bottom + 1 - top };
}

void FilmstripImages::clear()
{
    image = {};
    alternateImage = {};
    numFrames = 0;
    frameWidth = 0;
    frameHeight = 0;
    horizontal = false;
}
