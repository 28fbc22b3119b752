#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace juce
{

/** What the preset model needs from a processor. */
class PreseteableProcessor
{
public:
    virtual ~PreseteableProcessor() = default;

    /** Reads the file once and, unless onlyInfo is set, makes it the processor's state; then
        records it as the processor's preset. A file that is not a valid preset changes nothing. */
    virtual void loadPresetXml (juce::File presetFile, bool onlyInfo) = 0;

    /** The preset document of the processor's current parameter values. */
    virtual std::unique_ptr<juce::XmlElement> buildPresetXml() = 0;

    /** The root tag that marks a preset of this processor. */
    virtual juce::String getPresetKey() = 0;

    /** Makes a document that the caller has already read from presetFile (and found to be a
        valid preset) the processor's state, and records the file as its preset. Lets a load
        read the file once: a file that changes between the check and the load cannot slip in. */
    virtual void loadPresetDocument (const juce::File& presetFile, const juce::XmlElement& document) = 0;
};

/** Knows where preset files live, which one is current and whether the parameters were
    changed since it was loaded or saved; loads, saves and renames preset files.
    Used on the message thread; only the changed flag is set from other threads. */
class PresetManagerModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void currentPresetChanged (juce::File newPresetFile) = 0;
    };

    PresetManagerModel (PreseteableProcessor* processorToUse, juce::String product, juce::String maker);

    /** The two trees below the presets folder: the maker's presets and the user's banks. */
    static constexpr const char* factoryFolderName = "Factory";
    static constexpr const char* userFolderName = "User";

    //==============================================================================
    juce::File getPresetsFolder() const;
    juce::File getDefaultPresetFile() const;
    juce::File getUserBanksFolder() const;

    /** Names of the folders directly inside the user-bank folder; creates nothing. */
    juce::StringArray getUserBanks() const;

    /** The user bank of that name, created when missing; an empty File for a name that is
        not a safe file name (see isSafeName). */
    juce::File getUserBankFolder (const juce::String& bankName) const;

    /** The file a preset of that name has in the user bank of that name, whether or not
        either exists; creates nothing. An empty File when either name is not safe. */
    juce::File getUserPresetFile (const juce::String& bankName, const juce::String& presetName) const;

    /** folder / name.extension, or an empty File when the name is not a safe file name. */
    juce::File getPresetFileForName (const juce::File& folder, const juce::String& name) const;

    juce::String getFileWildcard() const;

    //==============================================================================
    /** The first rule a name typed by the user breaks, of those that keep it naming a file
        inside a given folder and nowhere else, on any system. */
    enum class NameProblem
    {
        none,
        empty,                  // nothing, or blanks only
        dotsOnly,               // "." or ".."
        tooLong,                // more than maxNameBytes in UTF-8
        forbiddenCharacter,     // one of forbiddenNameCharacters: separators, the drive or stream colon, what Windows refuses
        controlCharacter,
        startsWithTilde,        // JUCE would read the name as a home folder
        endsWithDotOrSpace,     // Windows drops them, so ".. " would become ".."
        deviceName              // CON, NUL, COM1...: Windows opens the device whatever extension follows
    };

    static constexpr int maxNameBytes = 200;
    static constexpr const char* forbiddenNameCharacters = "/\\:*?\"<>|";

    static NameProblem findNameProblem (const juce::String& name);

    /** Whether a name typed by the user breaks none of the rules of NameProblem. */
    static bool isSafeName (const juce::String& name)       { return findNameProblem (name) == NameProblem::none; }

    /** Why renameCurrentPreset would refuse a new name, before it tries to move the file. */
    enum class RenameRefusal
    {
        none,
        noPresetFile,           // the current preset is not a valid preset file (the default one before it is saved)
        factoryPreset,
        unsafeName,             // see findNameProblem
        nameTaken               // another file of the current preset's folder has the name
    };

    RenameRefusal findRenameRefusal (const juce::String& newName) const;

    //==============================================================================
    /** An existing regular file with the preset extension (letter case ignored) that parses
        as XML with the processor's preset key as its root tag (letter case counts). */
    bool isValidPresetFile (const juce::File& file) const;

    /** The document of a valid preset file, read once; null when the file is not one. */
    std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file) const;

    /** Loads a valid preset file into the processor, tells the listeners (most recently added
        first; while they run the current file is still the previous one), then makes it the
        current preset. A file that is already current is loaded again only when forced. */
    void loadPreset (const juce::File& file, bool force);

    /** Makes a file current without loading it; an empty path is ignored. */
    void setCurrentPresetFile (const juce::File& file);

    /** Writes the processor's preset document into the current file, which must be a valid
        preset file. The changed flag is cleared only when the write succeeded. */
    bool saveCurrentPreset();

    /** Writes the processor's preset document, without the root attribute `type`, into a file
        with the preset extension (created or replaced). Leaves the current file and the
        changed flag alone. */
    bool savePresetAs (const juce::File& file);

    /** Renames the current preset file within its folder and loads it under the new name.
        Refused for any reason findRenameRefusal gives, and when the move fails. */
    bool renameCurrentPreset (const juce::String& newName);

    bool isCurrentPreset (const juce::File& file) const;

    /** A file with the preset extension whose root element's first attribute is "factory". */
    bool isFactoryPreset (const juce::File& file) const;

    juce::File getCurrentPresetFile() const                 { return currentPresetFile; }
    bool isPresetChanged() const noexcept                   { return presetChanged.load (std::memory_order_relaxed); }
    void setPresetChanged (bool changed) noexcept           { presetChanged.store (changed, std::memory_order_relaxed); }

    void addListener (Listener* listener)                   { listeners.add (listener); }
    void removeListener (Listener* listener)                { listeners.remove (listener); }

    juce::String productName;
    juce::String makerName;
    juce::String defaultPresetName { "Default" };
    juce::String fileExtension { "qbxpreset" };

private:
    juce::File currentPresetFile;
    std::atomic<bool> presetChanged { false }; // set by parameter changes on any thread
    juce::ListenerList<Listener> listeners;
    PreseteableProcessor* processor = nullptr;

    JUCE_DECLARE_NON_COPYABLE (PresetManagerModel)
};

std::unique_ptr<PresetManagerModel> createPresetManagerModel (PreseteableProcessor* processor);

//==============================================================================
/** The order of a preset folder named "_NN rest": NN (0 to 99); 999 for any other name. */
int getFolderOrder (const juce::String& folderName);

/** The name a preset menu shows for a folder: "rest" of a folder named "_NN rest", else the
    name unchanged. */
juce::String getFolderDisplayName (const juce::String& folderName);

/** -1, 0 or 1 as a sorts before, with or after b: existing folders before files, then by
    folder order (or the `order` root attribute of "qbxpreset" files), then by the natural
    order of the full paths with letter case ignored ("Pad 9" before "Pad 10"). */
int comparePresetFiles (const juce::File& a, const juce::File& b);

} // namespace juce
