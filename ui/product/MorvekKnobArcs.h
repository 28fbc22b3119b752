#pragma once

#include "MorvekEditorLayout.h"
#include "MorvekEditorLooks.h"
#include "ui/widgets/FilmstripComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

/** The eight animated arcs around the big knobs. A stage's arc shows the stage's amount scaled
    by "Magnitude" as the chain applies it, the Width arc its width pulled towards the neutral
    middle as the magnitude falls, and the Magnitude arc the magnitude itself. One table lists
    every arc with its parameter, its strip and its place; making the arcs, placing them, and
    showing a parameter's change all walk it.

    Message thread only: the editor hands over changes made on other threads at its tick. */
class MorvekKnobArcs
{
public:
    static constexpr int count = 8;

    /** The arcs draw with the looks' arc strips and read the parameters' current values from
        the tree. They run no timer: the owner refreshes them on its tick. */
    MorvekKnobArcs (juce::AudioProcessorValueTreeState& tree, const MorvekEditorLooks& looks);

    /** Adds the arcs to the view in the table's order, each above those before it. */
    void addTo (juce::Component& view);

    /** Calls place with each arc and its box, in the table's order. */
    void placeEach (const std::function<void (juce::Component& arc, const MorvekEditorLayout::Box& box)>& place);

    /** Every parameter an arc follows, in the table's order: the seven stage amounts and
        "Magnitude", which moves them all. */
    static std::array<const juce::String*, count> parameters() noexcept;
    static bool follows (const juce::String& parameterID) noexcept;

    /** Shows a new value of a followed parameter, with the last "Magnitude" (0 to 100): its own
        arc, or for "Magnitude" every arc, with the value as the magnitude. */
    void show (const juce::String& parameterID, float value, float magnitude);

    /** Every arc from the parameters' current values, with magnitude (0 to 100). */
    void showAll (float magnitude);

    /** The arcs in the table's order. */
    std::array<QBX::FilmstripComponent*, count> all() noexcept;

    /** A stage arc's position for an amount and a magnitude, both 0..100. */
    static float stageArcValue (float amount, float magnitude) noexcept;

    /** The Width arc's position for a Width value (50 = unchanged) and a magnitude, both
        0..100: the value pulled towards the neutral middle as the magnitude falls. */
    static float widthArcValue (float width, float magnitude) noexcept;

    QBX::FilmstripComponent punchArc, boostArc, bodyArc, heatArc, sizzleArc, clipArc, magnitudeArc, widthArc;

private:
    /** How an arc's position follows its parameter. */
    enum class Rule { stageAmount, width, magnitude };

    struct Arc
    {
        QBX::FilmstripComponent MorvekKnobArcs::* component;
        const juce::String* parameter;
        Rule rule;
        MorvekEditorLooks::Look strip;
        const MorvekEditorLayout::Box* box;
    };

    static const std::array<Arc, count> table;

    static float position (Rule rule, float value, float magnitude) noexcept;

    juce::AudioProcessorValueTreeState& tree;

    JUCE_DECLARE_NON_COPYABLE (MorvekKnobArcs)
};
