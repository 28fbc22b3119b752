#pragma once

#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/lookandfeel/TiltLookAndFeel.h"
#include "ui/lookandfeel/TwoValueSliderLookAndFeel.h"

#include <memory>

/** The look-and-feels the product editor's knobs, sliders, switches, meters, lava and knob arcs
    draw with, and the strips they draw from. Making one registers the nine strips with the
    shared image loader (for every editor again; the loader keeps one copy of each) and then
    makes the thirteen looks: the knobs' and sliders' with the product's value-bubble style and
    with the typed-entry colours of the editor's default look, which stays the editor's own.

    Message thread only. The looks must outlive every component that draws with them. */
class MorvekEditorLooks
{
public:
    explicit MorvekEditorLooks (const juce::LookAndFeel& typedEntryColours);
    ~MorvekEditorLooks();

    /** The looks by what draws with them. */
    enum class Look
    {
        bigKnob, smallKnob, inOutKnob, linearSlider, tilt, twoValueSlider,
        horizontalSwitch, verticalSwitch, meter, lava, knobArc, widthKnobArc, plain
    };

    juce::LookAndFeel* get (Look look) const noexcept;

    /** The names the strips are registered under with the image loader. */
    static constexpr const char* bigKnobKey = "BIG_KNOB_RES";
    static constexpr const char* smallKnobKey = "SMALL_KNOB_RES";
    static constexpr const char* inOutKnobKey = "IN_OUT_KNOB_RES";
    static constexpr const char* knobArcKey = "KNOB_ARC_FILMSTRIP";
    static constexpr const char* widthKnobArcKey = "WIDTH_KNOB_ARC_FILMSTRIP";
    static constexpr const char* lavaKey = "LAVA_ANIMATION_FILMSTRIP";
    static constexpr const char* meterKey = "METER_FILMSTRIP";
    static constexpr const char* switchKey = "SWITCH_FILMSTRIP";
    static constexpr const char* verticalSwitchKey = "VERTICAL_SWITCH_FILMSTRIP";

    std::unique_ptr<TiltLookAndFeel> tiltLookAndFeel;
    std::unique_ptr<juce::QBXLookAndFeel> bigKnobLookAndFeel, smallKnobLookAndFeel, inOutKnobLookAndFeel,
        linearSliderLookAndFeel, lavaLookAndFeel, meterLookAndFeel, switchLookAndFeel, verticalSwitchLookAndFeel,
        knobArcLookAndFeel, widthKnobArcLookAndFeel;
    std::unique_ptr<TwoValueSliderLookAndFeel> twoValueSliderLookAndFeel;
    std::unique_ptr<juce::QBXLookAndFeel> plainLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE (MorvekEditorLooks)
};
