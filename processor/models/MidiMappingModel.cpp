/*
 * Owns the list of QBXMidiMapping entries and converts it to and from a "midi" tree whose
 * "mappings" child holds one "mapping" element per entry. Files go through TreeFiles in the
 * per-user "MIDI" folder. Every addition, including each entry read from a file, posts its own
 * asynchronous listener call to the message thread.
 */
#include "MidiMappingModel.h"
#include "../ProductInfo.h"
#include "../AppFolders.h"
#include "TreeFiles.h"

MidiMappingModel::MidiMappingModel (juce::String product, juce::String maker)
    : productName (std::move (product)), makerName (std::move (maker))
{
    mappings.ensureStorageAllocated (8);
}

std::unique_ptr<MidiMappingModel> createMidiMappingModel()
{
    // Builds the model with the product and maker names from ProductInfo, which decide where the
    // mapping folder is.
    return std::make_unique<MidiMappingModel> (ProductInfo::productName, ProductInfo::makerName);
}

juce::File MidiMappingModel::getMappingsFolder() const
{
    return QBX::getProductFolder (QBX::AppFolder::appData, makerName, productName).getChildFile ("MIDI");
}

juce::File MidiMappingModel::getDefaultMappingsFile() const
{
    return getMappingsFolder().getChildFile ("Default." + fileExtension);
}

juce::File MidiMappingModel::getMappingsFile() const
{
    return currentFile.getFileName().isNotEmpty() ? currentFile : getDefaultMappingsFile();
}

//==============================================================================
void MidiMappingModel::loadMappings (juce::File file)
{
    // Entries that are read are appended to the mappings already held; nothing here clears the
    // list first.
    if (const auto tree = QBX::TreeFiles::read (file, fileExtension, currentFile); tree.isValid())
        fromValueTree (tree);
}

void MidiMappingModel::saveMappings()
{
    if (QBX::TreeFiles::chooseFileToSave (currentFile, getDefaultMappingsFile(), fileExtension))
        writeToFile (currentFile);
}

bool MidiMappingModel::writeToFile (juce::File file) const
{
    return QBX::TreeFiles::write (toValueTree(), file);
}

juce::ValueTree MidiMappingModel::toValueTree() const
{
    juce::ValueTree midi ("midi");
    midi.setProperty ("product", productName, nullptr);

    juce::ValueTree list ("mappings");

    for (const auto* mapping : mappings)
    {
        juce::ValueTree entry ("mapping");
        entry.setProperty ("type", mapping->type, nullptr);
        entry.setProperty ("signal", mapping->signal, nullptr);
        entry.setProperty ("data1", mapping->data1, nullptr);
        entry.setProperty ("number", mapping->number, nullptr);
        entry.setProperty ("custom_value", mapping->custom_value, nullptr);
        list.appendChild (entry, nullptr);
    }

    midi.appendChild (list, nullptr);
    return midi;
}

void MidiMappingModel::fromValueTree (juce::ValueTree tree)
{
    for (const auto entry : tree.getChildWithName ("mappings"))
    {
        juce::QBXMidiMapping mapping;
        // data1 stays text, while the numeric fields go through var conversion, so a missing
        // attribute gives 0.
        mapping.data1 = entry["data1"].toString();
        mapping.signal = entry["signal"];
        mapping.number = entry["number"];
        mapping.type = entry["type"];
        mapping.custom_value = entry["custom_value"];
        addMapping (mapping);
    }
}

void MidiMappingModel::addMapping (const juce::QBXMidiMapping& mapping)
{
    auto* added = mappings.add (new juce::QBXMidiMapping (mapping));
    // The stored copy's lastValue is reset to -1, whatever the source mapping held.
    added->lastValue = -1;
    postChangeNotification();
}

juce::QBXMidiMapping* MidiMappingModel::findMapping (int signal, int number) const
{
    // Searches from the end, so when two mappings share a signal and number, the one added last is
    // returned.
    for (int i = mappings.size(); --i >= 0;)
        if (mappings[i]->signal == signal && mappings[i]->number == number)
            return mappings[i];

    return nullptr;
}

void MidiMappingModel::postChangeNotification()
{
    // The listener call runs later on the message thread. The weak reference lets it skip a model
    // deleted before then, and N additions give N separate midiMappingsChanged calls.
    juce::MessageManager::callAsync ([model = juce::WeakReference<MidiMappingModel> (this)]
    {
        if (model != nullptr)
            model->listeners.call ([] (Listener& l) { l.midiMappingsChanged(); });
    });
}
