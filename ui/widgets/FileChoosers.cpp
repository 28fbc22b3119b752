#include "FileChoosers.h"

namespace QBX
{

void NativeFileChoosers::open (const FileChooserRequest& request, Answer answer)
{
    chooser = std::make_unique<juce::FileChooser> (request.title, request.startingFolder, request.patterns, true);

    // the chooser does not call back once it is destroyed, and this object owns it
    chooser->launchAsync (request.flags, [answer = std::move (answer)] (const juce::FileChooser& finished)
    {
        answer (finished.getResults());
    });
}

} // namespace QBX
