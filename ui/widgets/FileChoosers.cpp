#include "FileChoosers.h"
#include "EditorDialogs.h"

namespace QBX
{

/** JUCE's own file dialog, as juce::FileChooser builds it where the system has none, but
    placed before it shows: juce::FileChooser centres it on the screen and shows it at once, so
    it could only be moved once it was showing, which a window manager can undo. */
struct NativeFileChoosers::OwnDialog
{
    explicit OwnDialog (const FileChooserRequest& request)
        : filter ((request.flags & juce::FileBrowserComponent::canSelectFiles) != 0 ? request.patterns : juce::String(),
                  (request.flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : juce::String(), {}),
          browser (request.flags, request.startingFolder, &filter, nullptr),
          box (request.title, {}, browser, (request.flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0,
               browser.findColour (juce::AlertWindow::backgroundColourId))
    {
    }

    juce::Array<juce::File> chosen() const
    {
        juce::Array<juce::File> files;
        for (int i = 0; i < browser.getNumSelectedFiles(); ++i)
            files.add (browser.getSelectedFile (i));
        return files;
    }

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::FileChooserDialogBox box;
};

NativeFileChoosers::NativeFileChoosers (juce::Component* c) : centreOn (c) {}

NativeFileChoosers::~NativeFileChoosers() = default;

void NativeFileChoosers::open (const FileChooserRequest& request, Answer answer)
{
    chooser.reset();
    ownDialog.reset();

    if (centreOn == nullptr || juce::FileChooser::isPlatformDialogAvailable())
    {
        chooser = std::make_unique<juce::FileChooser> (request.title, request.startingFolder, request.patterns, true);

        // the chooser does not call back once it is destroyed, and this object owns it
        chooser->launchAsync (request.flags, [answer = std::move (answer)] (const juce::FileChooser& finished)
        {
            answer (finished.getResults());
        });
        return;
    }

    ownDialog = std::make_unique<OwnDialog> (request);
    auto& box = ownDialog->box;
    box.centreWithDefaultSize (EditorDialogs::centreFor (*centreOn));

    // a dialog destroyed while open (replaced, or with this object) still reports, later
    box.enterModalState (true, juce::ModalCallbackFunction::create (
        [this, shown = juce::Component::SafePointer<juce::Component> (&box), answer = std::move (answer)] (int result)
        {
            if (shown == nullptr)
                return;

            const auto finished = std::move (ownDialog);
            finished->box.setVisible (false);
            answer (result != 0 ? finished->chosen() : juce::Array<juce::File>());
        }), false);

    EditorDialogs::paintWhereOpened (box);
}

} // namespace QBX
