#pragma once

#include "processor/models/PresetManagerModel.h"

namespace juce
{

/** Why a name typed into a preset bar can't be used, in words for the person who typed it.
    The preset model decides (its rules keep every name a file name inside its folder); these
    only put its reason into a sentence, so the new-preset dialog and the rename say the same
    thing about the same name. Message thread only, like the model. */
namespace PresetNaming
{
    /** What a typed name is for: the texts say "preset name" or "bank name". */
    enum class Subject { preset, bank };

    /** Why the model refuses the name for a preset or a bank; empty when it doesn't. */
    String whyNameRefused (const String& name, Subject subject);

    /** Why saving a new preset under these names is refused, the bank's name looked at first;
        empty when it isn't. A preset of that name in the bank is no reason: the bar asks
        before replacing it. */
    String whyNewPresetRefused (const String& bankName, const String& presetName);

    /** Why the model would refuse to rename the current preset to newName; empty when it
        would try (the move itself can still fail). */
    String whyRenameRefused (const PresetManagerModel& model, const String& newName);
}

} // namespace juce
