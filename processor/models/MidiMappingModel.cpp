#include "MidiMappingModel.h"
#include "../ProductInfo.h"
#include "../SpecialFolders.h"

MidiMappingModel::MidiMappingModel (juce::String product, juce::String maker)
    : productName (std::move (product)), makerName (std::move (maker))
{
    mappings.ensureStorageAllocated (8);
}

std::unique_ptr<MidiMappingModel> createMidiMappingModel()
{
    return std::make_unique<MidiMappingModel> (ProductInfo::productName, ProductInfo::makerName);
}

juce::File MidiMappingModel::getMappingsFolder() const
{
    return QBX::getSpecialFolder (QBX::SpecialFolder::appData)
               .getChildFile (makerName).getChildFile (productName).getChildFile ("MIDI");
}

juce::File MidiMappingModel::getDefaultMappingsFile() const
{
    return getMappingsFolder().getChildFile ("Default." + fileExtension);
}

juce::File MidiMappingModel::getMappingsFile() const
{
    return currentFile.getFileName().isNotEmpty() ? currentFile : getDefaultMappingsFile();
}
