/*
 * Locates, checks, loads, saves and renames preset files for a PreseteableProcessor, and orders
 * entries for a preset browser. Presets live in the shared application-data "Presets" folder, with
 * user banks as its subfolders. Every read goes through SafeXml, and a document counts as a preset
 * only when its root tag equals the processor's preset key. currentPresetFile is the state these
 * methods share: loadPreset sets it, and saving and renaming act on it.
 */
#include "PresetManagerModel.h"
#include "../ProductInfo.h"
#include "../SafeXml.h"
#include "../AppFolders.h"

#include <filesystem>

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

//==============================================================================
juce::File PresetManagerModel::getPresetsFolder() const
{
    return QBX::getProductFolder (QBX::AppFolder::commonAppData, makerName, productName).getChildFile ("Presets");
}

juce::File PresetManagerModel::getDefaultPresetFile() const
{
    return getPresetsFolder().getChildFile (defaultPresetName + "." + fileExtension);
}

juce::File PresetManagerModel::getUserBanksFolder() const
{
    return getPresetsFolder().getChildFile (userFolderName);
}

juce::StringArray PresetManagerModel::getUserBanks() const
{
    juce::StringArray banks;

    // Lists direct subfolders only, not nested ones; loose files in the banks folder are not
    // banks.
    for (const auto& folder : getUserBanksFolder().findChildFiles (juce::File::findDirectories, false, "*"))
        banks.add (folder.getFileName());

    return banks;
}

juce::File PresetManagerModel::getUserBankFolder (const juce::String& bankName) const
{
    // An unsafe bank name gives an empty File; a safe one has its folder created on demand, so
    // this getter can write to the disk.
    if (! isSafeName (bankName))
        return {};

    const auto folder = getUserBanksFolder().getChildFile (bankName);

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File PresetManagerModel::getUserPresetFile (const juce::String& bankName, const juce::String& presetName) const
{
    if (! isSafeName (bankName))
        return {};

    return getPresetFileForName (getUserBanksFolder().getChildFile (bankName), presetName);
}

juce::File PresetManagerModel::getPresetFileForName (const juce::File& folder, const juce::String& name) const
{
    if (! isSafeName (name) || folder.getFullPathName().isEmpty())
        return {};

    return folder.getChildFile (name + "." + fileExtension);
}

juce::String PresetManagerModel::getFileWildcard() const
{
    return "*." + fileExtension;
}

PresetManagerModel::NameProblem PresetManagerModel::findNameProblem (const juce::String& name)
{
    // containsOnly is true for the empty string too, so both "" and "   " count as empty.
    if (name.containsOnly (" "))
        return NameProblem::empty;

    if (name == "." || name == "..")
        return NameProblem::dotsOnly;

    // Length counts UTF-8 bytes, not characters, so a name made of multi-byte characters reaches
    // the limit sooner.
    if (name.getNumBytesAsUTF8() > (size_t) maxNameBytes)
        return NameProblem::tooLong;

    static const juce::String forbidden (forbiddenNameCharacters);

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        // The first offending character decides the result: a control character reports
        // controlCharacter, and one from forbiddenNameCharacters reports forbiddenCharacter.
        if (c < 0x20 || c == 0x7f)
            return NameProblem::controlCharacter;

        if (forbidden.containsChar (c))
            return NameProblem::forbiddenCharacter;
    }

    if (name.startsWithChar ('~'))
        return NameProblem::startsWithTilde;

    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return NameProblem::endsWithDotOrSpace;

    // The device check uses the part before the first dot, trimmed at its end and upper-cased:
    // "com1.test" gives "COM1" and is refused, while "CONSOLE" passes.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    static const juce::StringArray devices { "CON", "PRN", "AUX", "NUL",
                                             "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                             "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };
    return devices.contains (stem) ? NameProblem::deviceName : NameProblem::none;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PresetManagerModel::readPresetDocument (const juce::File& file) const
{
    if (processor == nullptr || ! file.hasFileExtension (fileExtension))
        return {};

    auto document = QBX::SafeXml::parseFile (file);

    // A well-formed document with any other root tag is refused just like an unreadable one.
    if (document == nullptr || document->getTagName() != processor->getPresetKey())
        return {};

    return document;
}

bool PresetManagerModel::isValidPresetFile (const juce::File& file) const
{
    return readPresetDocument (file) != nullptr;
}

void PresetManagerModel::loadPreset (const juce::File& file, bool force)
{
    // Loading the preset that is already current is skipped unless forced; the comparison is by
    // full path.
    if (isCurrentPreset (file) && ! force)
        return;

    const auto document = readPresetDocument (file);

    if (document == nullptr)
        return;

    processor->loadPresetDocument (file, *document);
    // Listeners run before currentPresetFile is updated, so inside currentPresetChanged,
    // isCurrentPreset still reports the previous file.
    listeners.call ([&file] (Listener& l) { l.currentPresetChanged (file); });
    currentPresetFile = file;
    setPresetChanged (false);
}

void PresetManagerModel::setCurrentPresetFile (const juce::File& file)
{
    if (file.getFullPathName().isNotEmpty())
        currentPresetFile = file;
}

bool PresetManagerModel::saveCurrentPreset()
{
    // Only a current file that already reads as a valid preset is overwritten; a new file has to
    // go through savePresetAs.
    if (! isValidPresetFile (currentPresetFile))
        return false;

    const auto document = processor->buildPresetXml();

    if (document == nullptr || ! document->writeTo (currentPresetFile))
        return false;

    setPresetChanged (false);
    return true;
}

bool PresetManagerModel::savePresetAs (const juce::File& file)
{
    if (processor == nullptr || ! file.hasFileExtension (fileExtension) || file.isDirectory())
        return false;

    auto document = processor->buildPresetXml();

    if (document == nullptr)
        return false;

    // Files written here leave out any "type" attribute of the built document, and neither the
    // current file nor the changed flag is updated.
    document->removeAttribute ("type");
    return document->writeTo (file);
}

PresetManagerModel::RenameRefusal PresetManagerModel::findRenameRefusal (const juce::String& newName) const
{
    const auto current = currentPresetFile;

    if (current.getFileNameWithoutExtension().isEmpty() || ! isValidPresetFile (current))
        return RenameRefusal::noPresetFile;

    // factory presets keep the names they were shipped with
    if (isFactoryPreset (current))
        return RenameRefusal::factoryPreset;

    const auto renamed = getPresetFileForName (current.getParentDirectory(), newName);

    if (renamed == juce::File())
        return RenameRefusal::unsafeName;

    if (renamed.getFullPathName() == current.getFullPathName() || ! renamed.exists())
        return RenameRefusal::none;

    // the same file under another spelling (a case-insensitive file system) is no other preset
    std::error_code error;
    // When equivalent hits an error it reports false, so a comparison that fails counts as a taken
    // name.
    const bool sameFile = std::filesystem::equivalent (std::filesystem::u8path (current.getFullPathName().toStdString()),
                                                       std::filesystem::u8path (renamed.getFullPathName().toStdString()),
                                                       error);
    return sameFile ? RenameRefusal::none : RenameRefusal::nameTaken;
}

bool PresetManagerModel::renameCurrentPreset (const juce::String& newName)
{
    if (findRenameRefusal (newName) != RenameRefusal::none)
        return false;

    const auto current = currentPresetFile;
    const auto renamed = getPresetFileForName (current.getParentDirectory(), newName);

    // A rename to the same path skips the move; when the paths differ and the move fails,
    // everything stays as it was.
    if (renamed.getFullPathName() != current.getFullPathName() && ! current.moveFileTo (renamed))
        return false;

    // After a move the new path differs from currentPresetFile, so the preset is reloaded and
    // listeners are told. When the path is unchanged, loadPreset returns at once.
    loadPreset (renamed, false);
    return true;
}

bool PresetManagerModel::isCurrentPreset (const juce::File& file) const
{
    return file.getFullPathName() == currentPresetFile.getFullPathName();
}

bool PresetManagerModel::isFactoryPreset (const juce::File& file) const
{
    if (! file.hasFileExtension (fileExtension))
        return false;

    const auto document = QBX::SafeXml::parseFile (file);
    // Only the first attribute is looked at, whatever its name: a document counts as factory when
    // that value is "factory".
    return document != nullptr && document->getNumAttributes() > 0 && document->getAttributeValue (0) == "factory";
}

//==============================================================================
namespace
{
    /** A folder name of the form "_NN rest": an underscore, two digits, a blank, then a rest
        without line breaks. Matched by hand rather than with a regular expression, which
        recurses per character on long names. */
    bool splitFolderName (const juce::String& name, int& order, juce::String& rest)
    {
        const auto isAsciiDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };

        // At least four characters are needed: "_07 Leads" matches with order 7 and rest "Leads",
        // while "_7 Leads" does not.
        if (name.length() < 4 || name[0] != '_' || ! isAsciiDigit (name[1]) || ! isAsciiDigit (name[2]) || name[3] != ' ')
            return false;

        rest = name.substring (4);

        // A rest that holds a line break or a Unicode line or paragraph separator makes the name
        // not match.
        for (auto p = rest.getCharPointer(); ! p.isEmpty(); ++p)
            if (*p == '\n' || *p == '\r' || *p == 0x2028 || *p == 0x2029)
                return false;

        order = (name[1] - '0') * 10 + (name[2] - '0');
        return true;
    }

    int sortKey (const juce::File& file)
    {
        if (file.isDirectory())
            return getFolderOrder (file.getFileName());

        // Each call parses the file again, so sorting parses a preset once per comparison it takes
        // part in; a file without "order" gives 0.
        if (file.hasFileExtension ("qbxpreset"))
            if (const auto document = QBX::SafeXml::parseFile (file))
                return document->getIntAttribute ("order");

        return 0;
    }
}

int getFolderOrder (const juce::String& folderName)
{
    int order = 0;
    juce::String rest;
    // Unnumbered folders get 999, so they sort after every numbered folder, whose orders run from
    // 0 to 99.
    return splitFolderName (folderName, order, rest) ? order : 999;
}

juce::String getFolderDisplayName (const juce::String& folderName)
{
    int order = 0;
    juce::String rest;
    return splitFolderName (folderName, order, rest) ? rest : folderName;
}

int comparePresetFiles (const juce::File& a, const juce::File& b)
{
    const bool aIsFolder = a.isDirectory();
    const bool bIsFolder = b.isDirectory();

    if (aIsFolder != bIsFolder)
        return aIsFolder ? -1 : 1;

    const int keyA = sortKey (a);
    const int keyB = sortKey (b);

    if (keyA != keyB)
        return keyA < keyB ? -1 : 1;

    // Ties fall to natural, case-insensitive order of the full path, so "Pad 2" comes before "Pad
    // 10"; the result is reduced to -1, 0 or 1.
    const int natural = a.getFullPathName().compareNatural (b.getFullPathName(), false);
    return natural < 0 ? -1 : (natural > 0 ? 1 : 0);
}

} // namespace juce
