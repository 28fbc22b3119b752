#include "LiveModel.h"
#include "../SpecialFolders.h"

namespace juce
{

LiveModel::LiveModel (juce::File defaultScenePreset, juce::String product, juce::String maker)
    : productName (std::move (product)), makerName (std::move (maker))
{
    groups.ensureStorageAllocated (16);

    for (int g = 0; g < numGroups; ++g)
    {
        auto* group = groups.add (new Group());
        group->id = g;
        group->scenes.ensureStorageAllocated (numScenes);

        for (int s = 0; s < numScenes; ++s)
        {
            auto* scene = group->scenes.add (new Scene());
            scene->preset = defaultScenePreset;
            scene->id = s;
        }
    }
}

juce::File LiveModel::getLiveSetsFolder() const
{
    return QBX::getSpecialFolder (QBX::SpecialFolder::appData)
               .getChildFile (makerName).getChildFile (productName).getChildFile ("Live");
}

juce::File LiveModel::getDefaultLiveSetFile() const
{
    return getLiveSetsFolder().getChildFile ("Default." + fileExtension);
}

juce::File LiveModel::getLiveSetFile() const
{
    return currentFile.getFileName().isNotEmpty() ? currentFile : getDefaultLiveSetFile();
}

} // namespace juce
