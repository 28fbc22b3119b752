#include "OwnedAlert.h"

namespace QBX
{

OwnedAlert::~OwnedAlert() = default;

void OwnedAlert::show (std::unique_ptr<juce::AlertWindow> newWindow, Answer answer)
{
    window = std::move (newWindow);
    juce::Component::SafePointer<juce::AlertWindow> shown (window.get());

    // the safe pointer is cleared when the window goes with its owner (or is replaced), and
    // then `this` may be gone too: nothing is touched
    window->enterModalState (true, juce::ModalCallbackFunction::create ([this, shown, answer = std::move (answer)] (int result)
    {
        if (shown == nullptr)
            return;

        // the answer may ask the next question, which takes the slot
        auto finished = std::move (window);
        answer (result, *finished);
    }), false);
}

} // namespace QBX
