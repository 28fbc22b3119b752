#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace juce
{

/** Listens to several parameters of the parameter tree and hands their values to one control
    on the message thread. A change made on the message thread reaches the control at once; a
    change from any other thread (host automation on the audio thread) only stores its value
    atomically and asks for an update, and the next message-loop update delivers the latest
    value of every parameter together. The control itself is touched on the message thread only.

    Construct and destroy on the message thread. */
class MultiValueAttachedControlBase : public AudioProcessorValueTreeState::Listener,
                                      public AsyncUpdater
{
public:
    MultiValueAttachedControlBase (AudioProcessorValueTreeState& state, const StringArray& parameterIDs);
    ~MultiValueAttachedControlBase() override;

    /** From the tree, on whatever thread changed the parameter. */
    void parameterChanged (const String& parameterID, float newValue) override;

    /** Gives the control one parameter's value (unnormalised). Message thread only. */
    virtual void setValue (const String& parameterID, float newValue) = 0;

    void handleAsyncUpdate() override;

    /** Delivers the current value of every parameter the tree has, in the order given. */
    void sendInitialUpdate();

    /** Sets a parameter from the control (unnormalised) and tells the host and the processor,
        unless it already has that value. */
    void setNewUnnormalisedValue (const String& parameterID, float newValue);

    /** Whether setNewUnnormalisedValue would change the parameter: the tree has it, and its
        value differs. */
    bool wouldChange (const String& parameterID, float newValue) const;

    /** The value last reported for a parameter (0 until one was). */
    float getLastValue (const String& parameterID) const;

    AudioProcessorValueTreeState& state;
    const StringArray paramIDs;

protected:
    /** Starts listening to the tree; the derived class calls it in its constructor, before the
        first update. Automation on another thread may call in from the moment this returns,
        and a listener registered by this base's own constructor would be called while the
        derived constructor is still turning the object into itself. Safe to call more than once. */
    void addParameterListeners();

    /** Stops listening to the tree; the derived class calls it first in its destructor, so no
        change reaches a half-destroyed control. Safe to call more than once. */
    void removeParameterListeners();

private:
    std::unique_ptr<std::atomic<float>[]> lastValues;
    bool listening = false;

    // Set on the message thread at construction: comparing thread ids needs no lock, unlike
    // asking JUCE's message manager from the audio thread.
    const Thread::ThreadID messageThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiValueAttachedControlBase)
};

} // namespace juce
