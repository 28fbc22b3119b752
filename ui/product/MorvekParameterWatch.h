#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The parameters the product editor follows itself, beside its controls' attachments: the
    seven stage amounts and "Magnitude" (the knob arcs), "Width - High Pass" (the Width
    frequency controls) and "Heat - Mode". For its lifetime it keeps the editor registered as
    their listener, and it hands their changes to the message thread, which alone may touch
    components: a change made there is shown at once by the editor, a change made on another
    thread (host automation often comes on the audio thread) only leaves a note, which the
    editor's next tick takes.

    Threads: constructed and destroyed on the message thread; showNowOrNote on any thread,
    without locking or allocating; takeNote on the message thread. */
class MorvekParameterWatch
{
public:
    /** What a change of a followed parameter shows in the editor. */
    enum class Shows { knobArcs, widthHighPass, nothing };

    MorvekParameterWatch (juce::AudioProcessorValueTreeState& tree, juce::AudioProcessorValueTreeState::Listener& editor);
    ~MorvekParameterWatch();

    static Shows showsOf (const juce::String& parameterID) noexcept;

    /** For the editor's parameterChanged: true on the message thread, where the editor shows the
        change at once; on any other thread false, after noting what the change shows. */
    bool showNowOrNote (const juce::String& parameterID) noexcept;

    /** Whether a change on another thread asked for this since the last take. */
    bool takeNote (Shows what) noexcept;

    /** A parameter's current value as the tree holds it; 0 for an ID the tree lacks. */
    static float currentValue (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID) noexcept;

private:
    juce::AudioProcessorValueTreeState& tree;
    juce::AudioProcessorValueTreeState::Listener& listener;

    // Set on the message thread at construction: comparing thread ids needs no lock, unlike
    // asking JUCE's message manager from the audio thread.
    const juce::Thread::ThreadID messageThread;

    std::atomic<bool> knobArcsNoted { false }, widthHighPassNoted { false };

    JUCE_DECLARE_NON_COPYABLE (MorvekParameterWatch)
};
