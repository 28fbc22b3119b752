#include "QBXImageLoader.h"

namespace juce
{

JUCE_IMPLEMENT_SINGLETON (QBXImageLoader)

QBXImageLoader::~QBXImageLoader()
{
    for (int i = records.size(); --i >= 0;)
        records.remove (i);

    clearSingletonInstance();
}

void QBXImageLoader::addImage (const String& key, const void* data, int size)
{
    records.add (new ImageRecord { key, data, size });
}

Image QBXImageLoader::getImage (const String& key, const String& overrideFolder)
{
    for (auto* record : records)
    {
        if (record->name.equalsIgnoreCase (key))
        {
            if (record->data == nullptr || record->size <= 0)
                return {};

            return ImageCache::getFromMemory (record->data, record->size);
        }
    }

    if (overrideFolder.isNotEmpty())
    {
        const File folder (overrideFolder);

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

    if (strip.isNull())
        return;

    // Fewer rows than frames would make every frame zero rows high.
    if (frameCount < 1 || strip.getHeight() < frameCount)
    {
        clear();
        return;
    }

    image = strip;
    alternateImage = alternate.isNull() ? strip : alternate;
    numFrames = frameCount;
    horizontal = false;
    frameWidth = strip.getWidth();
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

    const auto frame = horizontal ? juce::Rectangle<int> (index * frameWidth, 0, frameWidth, frameHeight)
                                  : juce::Rectangle<int> (0, index * frameHeight, frameWidth, frameHeight);

    // Only whole frames: rows (or columns) left over after the last one are not a frame.
    const auto wholeFrames = horizontal ? juce::Rectangle<int> (0, 0, numFrames * frameWidth, frameHeight)
                                        : juce::Rectangle<int> (0, 0, frameWidth, numFrames * frameHeight);
    const auto area = frame.getIntersection (wholeFrames).getIntersection (strip.getBounds());

    return area.isEmpty() ? juce::Rectangle<int>() : area;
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
