#include "PluginSettings.h"
#include "../ProductInfo.h"
#include "../SafeXml.h"
#include "../AppFolders.h"

PluginSettings::PluginSettings (juce::File fileToUse)
    : settingsFile (std::move (fileToUse))
{
    // whatever the root is called becomes the tree's type; the "gui" child is found inside it
    if (const auto document = QBX::SafeXml::parseFile (settingsFile))
        state = juce::ValueTree::fromXml (*document);
}

juce::File PluginSettings::getDefaultSettingsFile()
{
    return QBX::getAppFolder (QBX::AppFolder::appData)
               .getChildFile (ProductInfo::makerName)
               .getChildFile (ProductInfo::productName)
               .getChildFile ("plugin.settings");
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
    return (int) getGuiChild().getProperty (sizePropertyName, 2);
}

bool PluginSettings::write() const
{
    const auto xml = state.createXml();

    if (xml == nullptr || settingsFile.getFullPathName().isEmpty())
        return false;

    settingsFile.create();
    return xml->writeTo (settingsFile);
}
