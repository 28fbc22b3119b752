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

void EditorDialogs::centreOpenFileChooser (juce::Component& control)
{
    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent()))
        box->centreAroundComponent (centreFor (control), box->getWidth(), box->getHeight());
}

} // namespace QBX
