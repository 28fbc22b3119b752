#include "PluginSettings.h"
#include "../ProductInfo.h"
#include "../SafeXml.h"
#include "../AppFolders.h"
#include "TreeFiles.h"

PluginSettings::PluginSettings (juce::File fileToUse)
    : settingsFile (std::move (fileToUse))
{
    // whatever the root is called becomes the tree's type; the "gui" child is found inside it
    if (const auto document = QBX::SafeXml::parseFile (settingsFile))
        state = juce::ValueTree::fromXml (*document);
}

juce::File PluginSettings::getDefaultSettingsFile()
{
    // without a per-user folder there is no settings file: nothing is read or written
    return QBX::childIfKnown (QBX::getProductFolder (QBX::AppFolder::appData, ProductInfo::makerName,
                                                     ProductInfo::productName),
                              "plugin.settings");
}

juce::ValueTree PluginSettings::getGuiChild()
{
    return state.getOrCreateChildWithName (guiChildName, nullptr);
}

void PluginSettings::setGuiSize (int sizeId)
{
    getGuiChild().setProperty (sizePropertyName, sizeId, nullptr);
}

int PluginSettings::getGuiSize()
{
    return (int) getGuiChild().getProperty (sizePropertyName, defaultGuiSize);
}

bool PluginSettings::write() const
{
    return settingsFile.getFullPathName().isNotEmpty() && QBX::TreeFiles::write (state, settingsFile);
}
