#pragma once

// Answering the editor's asynchronous questions in place of a person: file choosers through
// a scripted stand-in, alert windows by pressing their buttons as a click would.

#include "ui/widgets/FileChoosers.h"
#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps every chooser request; the test then answers the last one. */
class ScriptedFileChoosers : public QBX::FileChoosers
{
public:
    void open (const QBX::FileChooserRequest& request, Answer answer) override
    {
        requests.push_back (request);
        pending = std::move (answer);
    }

    bool isOpen() const { return pending != nullptr; }

    const QBX::FileChooserRequest& last() const { return requests.back(); }

    /** Answers the open chooser with these files (none: cancelled). */
    void choose (const juce::Array<juce::File>& files)
    {
        auto answer = std::move (pending);
        pending = nullptr;

        if (answer)
            answer (files);
    }

    void cancel() { choose ({}); }

    std::vector<QBX::FileChooserRequest> requests;

private:
    Answer pending;
};

/** The alert window now in front, waiting for an answer, or null. */
inline juce::AlertWindow* currentAlert()
{
    auto* manager = juce::ModalComponentManager::getInstance();

    for (int i = 0; i < manager->getNumModalComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (manager->getModalComponent (i)))
            return alert;

    return nullptr;
}

/** Waits for an alert window to come up (message boxes are shown by a posted call). */
inline juce::AlertWindow* waitForAlert (int timeoutMilliseconds = 2000)
{
    juce::AlertWindow* alert = nullptr;
    pumpMessagesUntil ([&] { return (alert = currentAlert()) != nullptr; }, timeoutMilliseconds);
    return alert;
}

/** The message an alert window shows (JUCE keeps it only in its accessible description,
    "title. message"). */
inline juce::String alertMessage (const juce::AlertWindow& alert)
{
    return alert.getDescription().fromFirstOccurrenceOf (alert.getName() + ". ", false, false);
}

/** Presses the button of that name, as a click does, and runs what the answer sets going
    until the window is gone. */
inline bool pressAlertButton (juce::AlertWindow& alert, const juce::String& buttonText)
{
    juce::Component::SafePointer<juce::AlertWindow> window (&alert);
    alert.triggerButtonClick (buttonText);
    return pumpMessagesUntil ([&] { return window == nullptr || ! window->isCurrentlyModal(); })
        && runPostedCalls();
}

/** The texts of an alert window's buttons, in order. */
inline juce::StringArray alertButtons (const juce::AlertWindow& alert)
{
    juce::StringArray texts;

    for (int i = 0; i < alert.getNumChildComponents(); ++i)
        if (auto* button = dynamic_cast<juce::TextButton*> (alert.getChildComponent (i)))
            texts.add (button->getButtonText());

    return texts;
}

/** Closes every alert window still open (message boxes the test did not need to answer). */
inline void dismissAlerts()
{
    for (int tries = 0; tries < 10; ++tries)
    {
        auto* alert = currentAlert();

        if (alert == nullptr)
            return;

        alert->exitModalState (0);
        runPostedCalls();
    }
}
