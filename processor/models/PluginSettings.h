#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The editor's per-user settings: a value tree "settings" with a child "gui", read from the
    settings file when the editor opens. Reading never creates or writes the file; the editor
    writes the tree back with write() when it closes. Message thread only. */
class PluginSettings
{
public:
    explicit PluginSettings (juce::File fileToUse);

    /** "plugin.settings" in the per-user folder of the maker and product. */
    static juce::File getDefaultSettingsFile();

    /** Sets the window-size id in the "gui" child (created when missing); writes nothing. */
    void setGuiSize (int sizeId);

    /** The window-size id of the "gui" child, defaultGuiSize when it holds none; creates the
        child when missing. */
    int getGuiSize();

    /** The window size of an editor without a saved one ("Medium"). */
    static constexpr int defaultGuiSize = 2;

    /** Writes the tree into the settings file (creating its folder); false when that failed. */
    bool write() const;

    juce::ValueTree state { "settings" };
    juce::File settingsFile;
    juce::String guiChildName { "gui" };
    juce::String sizePropertyName { "size" };

private:
    juce::ValueTree getGuiChild();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettings)
};
