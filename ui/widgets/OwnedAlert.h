#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QBX
{

/** Shows a question as an alert window that its owner keeps, without a modal loop, and hands
    the pressed button's result (with the window, so its fields can be read) to a callback on
    the message thread. A window whose owner goes away closes with it and calls nothing, so a
    dialog never outlives the look-and-feel or the panel it belongs to. One question at a
    time: showing another closes the one still open without an answer. */
class OwnedAlert
{
public:
    using Answer = std::function<void (int result, juce::AlertWindow& window)>;

    OwnedAlert() = default;
    ~OwnedAlert();

    void show (std::unique_ptr<juce::AlertWindow> window, Answer answer);

    /** The window now waiting for an answer, or null. */
    juce::AlertWindow* getWindow() const noexcept { return window.get(); }

private:
    std::unique_ptr<juce::AlertWindow> window;

    JUCE_DECLARE_NON_COPYABLE (OwnedAlert)
};

} // namespace QBX
