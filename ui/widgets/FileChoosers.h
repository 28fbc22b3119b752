#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** What a file chooser is asked: its title, where it starts, its file patterns and the
    juce::FileBrowserComponent flags (open or save, files or folders, several, overwrite
    warning). */
struct FileChooserRequest
{
    juce::String title;
    juce::File startingFolder;
    juce::String patterns;
    int flags = 0;
};

/** Opens file choosers without a modal loop: the answer comes later, on the message thread.
    The editor's panels open every chooser through one of these, so that a test can put in
    its own and answer in place of a person. */
class FileChoosers
{
public:
    /** Receives the chosen files; none when the chooser was cancelled. */
    using Answer = std::function<void (const juce::Array<juce::File>& chosen)>;

    virtual ~FileChoosers() = default;

    /** Shows a chooser. Opening another closes the one still open without an answer, and
        destroying this object closes it the same way. */
    virtual void open (const FileChooserRequest& request, Answer answer) = 0;
};

/** The system's own file dialogs (JUCE's where the system has none). Given a component to
    centre on, JUCE's dialog opens centred on that component's window, placed there before it
    shows (where the system offers a dialog of its own, the system places it). */
class NativeFileChoosers : public FileChoosers
{
public:
    explicit NativeFileChoosers (juce::Component* centreOn = nullptr);
    ~NativeFileChoosers() override;

    void open (const FileChooserRequest& request, Answer answer) override;

private:
    struct OwnDialog;

    juce::Component::SafePointer<juce::Component> centreOn;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<OwnDialog> ownDialog;
};

} // namespace QBX
