/*
 * Drives the eight knob arcs from one static table, where each row pairs a member filmstrip (by
 * member pointer) with the parameter ID it follows, the rule that maps that parameter to a
 * position, its look and its layout box. Construction, adding to a view, placing and showing all
 * walk the rows in order, so the row order is also the stacking order. A stage or Width change
 * moves only its own arc, while a Magnitude change recomputes every arc from the tree's current
 * values. Parameter values arrive as 0..100 and are divided by 100 for the filmstrips.
 */
#include "MorvekKnobArcs.h"

#include "MorvekParameterWatch.h"
#include "dsp/chain/MorvekAmountRule.h"
#include "processor/ParameterIDs.h"

namespace L = MorvekEditorLayout;
using Look = MorvekEditorLooks::Look;

// in the order the arcs lie on top of each other, later ones above
const std::array<MorvekKnobArcs::Arc, MorvekKnobArcs::count> MorvekKnobArcs::table {{
    { &MorvekKnobArcs::punchArc,     &paramPunch,     Rule::stageAmount, Look::knobArc,      &L::punchArc },
    { &MorvekKnobArcs::boostArc,     &paramBoost,     Rule::stageAmount, Look::knobArc,      &L::boostArc },
    { &MorvekKnobArcs::bodyArc,      &paramBody,      Rule::stageAmount, Look::knobArc,      &L::bodyArc },
    { &MorvekKnobArcs::heatArc,      &paramHeat,      Rule::stageAmount, Look::knobArc,      &L::heatArc },
    { &MorvekKnobArcs::sizzleArc,    &paramSizzle,    Rule::stageAmount, Look::knobArc,      &L::sizzleArc },
    { &MorvekKnobArcs::widthArc,     &paramWidth,     Rule::width,       Look::widthKnobArc, &L::widthArc },
    { &MorvekKnobArcs::clipArc,      &paramClip,      Rule::stageAmount, Look::knobArc,      &L::clipArc },
    { &MorvekKnobArcs::magnitudeArc, &paramMagnitude, Rule::magnitude,   Look::knobArc,      &L::magnitudeArc },
}};

MorvekKnobArcs::MorvekKnobArcs (juce::AudioProcessorValueTreeState& parameterTree, const MorvekEditorLooks& looks)
    : tree (parameterTree)
{
    // Each row's member pointer selects this object's own filmstrip, and the row's strip picks its
    // look.
    for (const auto& arc : table)
        (this->*arc.component).setLookAndFeel (looks.get (arc.strip));
}

void MorvekKnobArcs::addTo (juce::Component& view)
{
    // addAndMakeVisible puts each new child on top, so later rows draw above earlier ones.
    for (const auto& arc : table)
        view.addAndMakeVisible (this->*arc.component);
}

void MorvekKnobArcs::placeEach (const std::function<void (juce::Component&, const L::Box&)>& place)
{
    // The caller decides how an unscaled layout box becomes pixel bounds.
    for (const auto& arc : table)
        place (this->*arc.component, *arc.box);
}

std::array<const juce::String*, MorvekKnobArcs::count> MorvekKnobArcs::parameters() noexcept
{
    // Every slot gets filled, since the table holds exactly count rows.
    std::array<const juce::String*, count> ids {};

    for (size_t i = 0; i < table.size(); ++i)
        ids[i] = table[i].parameter;

    return ids;
}

bool MorvekKnobArcs::follows (const juce::String& parameterID) noexcept
{
    // A linear scan by string comparison; eight rows make this the whole lookup.
    for (const auto& arc : table)
        if (parameterID == *arc.parameter)
            return true;

    return false;
}

void MorvekKnobArcs::show (const juce::String& parameterID, float value, float magnitude)
{
    // Only the first matching row acts, and an ID no row holds does nothing. Example: a Punch
    // change to 70 with magnitude 40 sets only the Punch arc, while a Magnitude change to 40 calls
    // showAll (40).
    for (const auto& arc : table)
    {
        if (parameterID != *arc.parameter)
            continue;

        // For the Magnitude row the incoming value is the new magnitude itself, so the magnitude
        // argument is not used.
        if (arc.rule == Rule::magnitude)
            showAll (value);
        else
            (this->*arc.component).setValue (position (arc.rule, value, magnitude));

        return;
    }
}

void MorvekKnobArcs::showAll (float magnitude)
{
    // Each arc re-reads its parameter from the tree. The Magnitude arc's reading still goes
    // through position, whose magnitude rule ignores it in favour of the argument.
    for (const auto& arc : table)
        (this->*arc.component).setValue (position (arc.rule, MorvekParameterWatch::currentValue (tree, *arc.parameter),
                                                   magnitude));
}

std::array<QBX::FilmstripComponent*, MorvekKnobArcs::count> MorvekKnobArcs::all() noexcept
{
    std::array<QBX::FilmstripComponent*, count> arcs {};

    for (size_t i = 0; i < table.size(); ++i)
        arcs[i] = &(this->*table[i].component);

    return arcs;
}

float MorvekKnobArcs::position (Rule rule, float value, float magnitude) noexcept
{
    // The magnitude rule breaks to the shared return and ignores the value, so magnitude 75 gives
    // 0.75.
    switch (rule)
    {
        case Rule::stageAmount: return stageArcValue (value, magnitude);
        case Rule::width:       return widthArcValue (value, magnitude);
        case Rule::magnitude:   break;
    }

    return magnitude / 100.0f;
}

float MorvekKnobArcs::stageArcValue (float amount, float magnitude) noexcept
{
    // The amount is scaled by MorvekAmountRule::scaled with the magnitude as a 0..1 factor, and
    // the 0..100 result becomes the arc position.
    return MorvekAmountRule::scaled (amount, magnitude / 100.0f) / 100.0f;
}

float MorvekKnobArcs::widthArcValue (float width, float magnitude) noexcept
{
    // b is the pull from the set width towards 50, and it shrinks as the magnitude rises. Example:
    // width 80 at magnitude 40 gives b = 0.6 × (50 − 80) = −18, so the arc sits at (80 − 18) / 100
    // = 0.62. At magnitude 0 any width shows 0.5, and at 100 it shows width / 100.
    auto b = (1.0f - magnitude / 100.0f) * (50.0f - width);
    // This limits the pull to ±50. For widths and magnitudes within 0..100 it never changes b.
    b = width < 50.0f ? juce::jmin (b, 50.0f) : juce::jmax (b, -50.0f);
    return b / 100.0f + width / 100.0f;
}
