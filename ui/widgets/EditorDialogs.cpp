#include "EditorDialogs.h"

namespace QBX
{

juce::Component* EditorDialogs::centreFor (juce::Component& control)
{
    return control.getTopLevelComponent();
}

void EditorDialogs::showWarning (juce::Component& control, const juce::String& title, const juce::String& message,
                                 std::function<void()> onDismissed)
{
    const auto options = juce::MessageBoxOptions().withIconType (juce::MessageBoxIconType::WarningIcon)
                                                  .withTitle (title)
                                                  .withMessage (message)
                                                  .withButton ("OK")
                                                  .withAssociatedComponent (centreFor (control));

    juce::AlertWindow::showAsync (options, [onDismissed = std::move (onDismissed)] (int)
    {
        if (onDismissed != nullptr)
            onDismissed();
    });
}

namespace
{
    /** Centres a window that is already showing on a component, and once more after a window
        manager has placed it: one that takes a window in after it was moved can still put it
        where it was first asked to be. The first place the manager reports is the last one
        corrected; a press into the window (the user taking it somewhere) ends the watch too.
        Deletes itself then, or with the window. */
    class CentredOnceShown : private juce::ComponentListener,
                             private juce::MouseListener
    {
    public:
        CentredOnceShown (juce::TopLevelWindow& w, juce::Component* over) : window (w), target (over)
        {
            centre();
            window.addComponentListener (this);
            window.addMouseListener (this, true);
        }

    private:
        void centre()
        {
            if (target != nullptr)
                window.centreAroundComponent (target, window.getWidth(), window.getHeight());
        }

        void finish()
        {
            window.removeComponentListener (this);
            window.removeMouseListener (this);
            delete this;
        }

        void componentMovedOrResized (juce::Component&, bool wasMoved, bool) override
        {
            if (! wasMoved)
                return;

            // no longer listening when the correction moves the window
            window.removeComponentListener (this);
            centre();
            finish();
        }

        void componentBeingDeleted (juce::Component&) override { finish(); }
        void mouseDown (const juce::MouseEvent&) override       { finish(); }

        juce::TopLevelWindow& window;
        juce::Component::SafePointer<juce::Component> target;
    };
}

void EditorDialogs::centreOpenFileChooser (juce::Component& control)
{
    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent()))
        new CentredOnceShown (*box, centreFor (control));
}

} // namespace QBX
