/*
 * Registers the editor as listener for a fixed list of parameter IDs and routes each change either
 * to immediate display or to an atomic flag. The list is rebuilt identically in the constructor
 * and the destructor, so removal matches registration. showNowOrNote compares the calling thread's
 * ID with the one captured at construction. Off that thread it sets the flag showsOf selects, and
 * takeNote later reads and clears that flag in one atomic step.
 */
#include "MorvekParameterWatch.h"

#include "MorvekKnobArcs.h"
#include "processor/ParameterIDs.h"

#include <vector>

namespace
{
    /** Every parameter followed, in the order of registration: the arcs' parameters, then
        "Heat - Mode", which the editor has always listened to and which shows nothing (its
        mode box follows it through its own attachment), then "Width - High Pass". */
    std::vector<const juce::String*> followedParameters()
    {
        // Taking the arcs' own list keeps this watch and the arcs agreeing on which parameters
        // move an arc.
        const auto arcs = MorvekKnobArcs::parameters();
        std::vector<const juce::String*> ids (arcs.begin(), arcs.end());
        ids.push_back (&paramHeatMode);
        ids.push_back (&paramWidthUseHighPass);
        return ids;
    }
}

MorvekParameterWatch::MorvekParameterWatch (juce::AudioProcessorValueTreeState& parameterTree,
                                            juce::AudioProcessorValueTreeState::Listener& editor)
    : tree (parameterTree),
      listener (editor),
      messageThread (juce::Thread::getCurrentThreadId())
{
    for (const auto* id : followedParameters())
        tree.addParameterListener (*id, &listener);
}

MorvekParameterWatch::~MorvekParameterWatch()
{
    // Rebuilt from the same static IDs, so it names exactly what the constructor registered.
    for (const auto* id : followedParameters())
        tree.removeParameterListener (*id, &listener);
}

MorvekParameterWatch::Shows MorvekParameterWatch::showsOf (const juce::String& parameterID) noexcept
{
    if (MorvekKnobArcs::follows (parameterID))
        return Shows::knobArcs;

    if (parameterID == paramWidthUseHighPass)
        return Shows::widthHighPass;

    return Shows::nothing;
}

bool MorvekParameterWatch::showNowOrNote (const juce::String& parameterID) noexcept
{
    // On the message thread nothing is noted, because the caller shows the change itself.
    if (juce::Thread::getCurrentThreadId() == messageThread)
        return true;

    switch (showsOf (parameterID))
    {
        // Many changes before the next tick collapse into this single flag.
        case Shows::knobArcs:      knobArcsNoted.store (true); break;
        case Shows::widthHighPass: widthHighPassNoted.store (true); break;
        // A "Heat - Mode" change, or any ID outside the two groups, leaves no note.
        case Shows::nothing:       break;
    }

    return false;
}

bool MorvekParameterWatch::takeNote (Shows what) noexcept
{
    switch (what)
    {
        // exchange reads and clears in one step, so a note set between a separate read and clear
        // cannot be lost.
        case Shows::knobArcs:      return knobArcsNoted.exchange (false);
        case Shows::widthHighPass: return widthHighPassNoted.exchange (false);
        case Shows::nothing:       break;
    }

    return false;
}

float MorvekParameterWatch::currentValue (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID) noexcept
{
    // getRawParameterValue gives null for an ID the tree lacks, hence the 0 fallback. A relaxed
    // load is enough for display.
    if (auto* value = tree.getRawParameterValue (parameterID))
        return value->load (std::memory_order_relaxed);

    return 0.0f;
}
