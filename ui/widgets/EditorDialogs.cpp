/*
 * Centres an editor's dialogs on a control's top-level component and shows a one-button warning
 * through JUCE's asynchronous alert window. showWarning launches the warning, picks it up as the
 * current modal component and hands it to paintWhereOpened, which paints it at once while it still
 * has the place it was given.
 */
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

    // The button index is ignored because there is only one button; an empty onDismissed is
    // skipped.
    juce::AlertWindow::showAsync (options, [onDismissed = std::move (onDismissed)] (int)
    {
        if (onDismissed != nullptr)
            onDismissed();
    });

    // JUCE shows the warning before it returns: the one modal window now
    if (auto* shown = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
        paintWhereOpened (*shown);
}

void EditorDialogs::paintWhereOpened (juce::Component& dialog)
{
    // A dialog without a peer is not on screen, so there is nothing to paint. Marking the whole
    // dialog dirty first means the pending repaint covers all of it.
    if (auto* peer = dialog.getPeer())
    {
        dialog.repaint();
        peer->performAnyPendingRepaintsNow();
    }
}

} // namespace QBX
