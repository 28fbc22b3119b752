/*
 * Turns the preset model's verdicts on typed names into sentences for the new-preset dialog and
 * the rename. whyNameRefused maps each name problem to a text, and whyNewPresetRefused tries the
 * bank name before the preset name. whyRenameRefused maps rename refusals and reuses the name
 * texts when the name is unsafe. An empty string means the name is not refused.
 */
#include "PresetNaming.h"

namespace juce
{
namespace PresetNaming
{

namespace
{
    String quoted (const String& text)
    {
        return "\"" + text + "\"";
    }

    // Returns the first character of the name that the model's forbidden set contains, or 0 when
    // there is none.
    juce_wchar firstForbiddenCharacter (const String& name)
    {
        const String forbidden (PresetManagerModel::forbiddenNameCharacters);

        // The scan runs from the start of the name, so when a name holds several forbidden
        // characters the message names the earliest one.
        for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
            if (forbidden.containsChar (*p))
                return *p;

        return 0;
    }
}

String whyNameRefused (const String& name, Subject subject)
{
    // The subject only changes the noun in every sentence below: "preset name" or "bank name".
    const String what (subject == Subject::preset ? "preset name" : "bank name");

    switch (PresetManagerModel::findNameProblem (name))
    {
        case PresetManagerModel::NameProblem::none:               return {};
        case PresetManagerModel::NameProblem::empty:              return "A " + what + " can't be empty";
        // Example: a preset typed as ".." gives the text A preset name can't be "..".
        case PresetManagerModel::NameProblem::dotsOnly:           return "A " + what + " can't be " + quoted (name);
        case PresetManagerModel::NameProblem::tooLong:            return "This " + what + " is too long for the file system";
        case PresetManagerModel::NameProblem::forbiddenCharacter: return "A " + what + " can't contain "
                                                                         + quoted (String::charToString (firstForbiddenCharacter (name)));
        case PresetManagerModel::NameProblem::controlCharacter:   return "A " + what + " can't contain tabs, line breaks or other control characters";
        case PresetManagerModel::NameProblem::startsWithTilde:    return "A " + what + " can't start with " + quoted ("~");
        case PresetManagerModel::NameProblem::endsWithDotOrSpace: return "A " + what + " can't end with a dot or a space";
        case PresetManagerModel::NameProblem::deviceName:         return "Windows keeps the name " + quoted (name) + " for a device: it can't be a " + what;
    }

    // Reached only for a value outside the listed problems, which counts as no refusal.
    return {};
}

String whyNewPresetRefused (const String& bankName, const String& presetName)
{
    const auto bankRefusal = whyNameRefused (bankName, Subject::bank);
    // Only one message is returned, so a bad bank name hides a bad preset name until the bank name
    // is changed.
    return bankRefusal.isNotEmpty() ? bankRefusal : whyNameRefused (presetName, Subject::preset);
}

String whyRenameRefused (const PresetManagerModel& model, const String& newName)
{
    switch (model.findRenameRefusal (newName))
    {
        case PresetManagerModel::RenameRefusal::none:          return {};
        case PresetManagerModel::RenameRefusal::noPresetFile:  return "This preset has no file to rename: save it as a new preset first";
        case PresetManagerModel::RenameRefusal::factoryPreset: return "You can't rename factory presets";
        case PresetManagerModel::RenameRefusal::unsafeName:    return whyNameRefused (newName, Subject::preset);
        case PresetManagerModel::RenameRefusal::nameTaken:
        {
            // The folder named in the message is the current preset's own folder, shown under its
            // display name.
            const auto folder = model.getCurrentPresetFile().getParentDirectory().getFileName();
            return "A preset named " + quoted (newName) + " already exists in " + quoted (getFolderDisplayName (folder));
        }
    }

    return {};
}

} // namespace PresetNaming
} // namespace juce
