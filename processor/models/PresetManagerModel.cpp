#include "PresetManagerModel.h"
#include "../ProductInfo.h"
#include "../SpecialFolders.h"

namespace juce
{

PresetManagerModel::PresetManagerModel (PreseteableProcessor* processorToUse, juce::String product, juce::String maker)
    : productName (std::move (product)), makerName (std::move (maker)), processor (processorToUse)
{
}

std::unique_ptr<PresetManagerModel> createPresetManagerModel (PreseteableProcessor* processor)
{
    return std::make_unique<PresetManagerModel> (processor, ProductInfo::productName, ProductInfo::makerName);
}

juce::File PresetManagerModel::getPresetsFolder() const
{
    return QBX::getSpecialFolder (QBX::SpecialFolder::commonAppData)
               .getChildFile (makerName).getChildFile (productName).getChildFile ("Presets");
}

juce::File PresetManagerModel::getDefaultPresetFile() const
{
    return getPresetsFolder().getChildFile (defaultPresetName + "." + fileExtension);
}

void PresetManagerModel::setCurrentPresetFile (const juce::File& file)
{
    if (file.getFullPathName().isNotEmpty())
        currentPresetFile = file;
}

} // namespace juce
