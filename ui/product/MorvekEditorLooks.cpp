/*
 * Supplies the product editor's look-and-feels. The constructor registers the strips with the
 * shared image loader and then makes each look, naming its strip by the same key. Six of the looks
 * then get the value-bubble style, the bubble font and the typed-entry colours, and the two-value
 * slider's look gets the bubble style alone. get() maps each Look value to the look this object
 * owns.
 */
#include "MorvekEditorLooks.h"

#include "BinaryData.h"
#include "EmbeddedPicture.h"
#include "resources/MorvekFilmstrips.h"
#include "ui/widgets/QBXImageLoader.h"

namespace
{
    namespace S = MorvekFilmstrips;

    // With no loader instance this registers nothing and returns, and the constructor still goes
    // on to make every look.
    void registerStrips()
    {
        auto* loader = juce::QBXImageLoader::getInstance();

        if (loader == nullptr)
            return;

        using Looks = MorvekEditorLooks;
        // The keys are the class's own constants, so the looks made in the constructor ask the
        // loader for exactly the names registered here.
        loader->addImage (Looks::bigKnobKey, BinaryData::knob_strip_big_png, BinaryData::knob_strip_big_pngSize);
        loader->addImage (Looks::smallKnobKey, BinaryData::knob_strip_small_png, BinaryData::knob_strip_small_pngSize);
        loader->addImage (Looks::inOutKnobKey, BinaryData::knob_strip_in_out_png, BinaryData::knob_strip_in_out_pngSize);
        loader->addImage (Looks::knobArcKey, BinaryData::big_knob_ring_png, BinaryData::big_knob_ring_pngSize);
        loader->addImage (Looks::widthKnobArcKey, BinaryData::width_knob_ring_png, BinaryData::width_knob_ring_pngSize);
        loader->addImage (Looks::lavaKey, BinaryData::lava_animation_strip_png, BinaryData::lava_animation_strip_pngSize);
        loader->addImage (Looks::meterKey, BinaryData::meter_strip_png, BinaryData::meter_strip_pngSize);
        loader->addImage (Looks::switchKey, BinaryData::switch_horizontal_strip_png, BinaryData::switch_horizontal_strip_pngSize);
        loader->addImage (Looks::verticalSwitchKey, BinaryData::switch_vertical_strip_png, BinaryData::switch_vertical_strip_pngSize);
    }

    /** The value bubbles of the knobs and sliders: a white outline around a black fill at a
        fifth of full opacity, with rounded corners. The two-value slider's look has the same
        fields as the filmstrip looks. */
    template <typename Look>
    void setBubbleStyle (Look& look)
    {
        look.bubbleOutlineColour = juce::Colour (0xffffffff);
        look.bubbleFillColour = juce::Colour (0xff000000);
        look.bubbleOpacity = 0.2f;
        look.bubbleOutlineThickness = 0.0f;
        look.bubbleCornerSize = 10;
    }

    // This is given to the six looks styled in the constructor's loop as their popup font height.
    constexpr float bubbleFontHeight = 15.0f;

    /** The linear sliders' looks name no strip ("dummy" finds no image), so the frame count
        they are made with has no effect; they are made with this one. */
    constexpr const char* noStripKey = "dummy";
    constexpr int noStripFrames = 60;
}

MorvekEditorLooks::MorvekEditorLooks (const juce::LookAndFeel& typedEntryColours)
{
    using juce::QBXLookAndFeel;
    // The thumb stays as raw bytes for the looks that take bytes, while the track is decoded once
    // and the same picture goes to both the Tilt look and the two-value slider's look.
    const auto* thumb = BinaryData::slider_thumb_png;
    const auto thumbSize = BinaryData::slider_thumb_pngSize;
    const auto track = embeddedPicture (BinaryData::big_horizontal_bar_png, BinaryData::big_horizontal_bar_pngSize);

    registerStrips();

    // Each frame count comes from the filmstrip table, so a look splits its strip into as many
    // frames as the art holds.
    bigKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (bigKnobKey, S::bigKnob.frames, false);
    smallKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (smallKnobKey, S::smallKnob.frames, false);
    inOutKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (inOutKnobKey, S::inOutKnob.frames, false);
    linearSliderLookAndFeel = std::make_unique<QBXLookAndFeel> (noStripKey, noStripFrames, false, thumb, thumbSize);
    tiltLookAndFeel = std::make_unique<TiltLookAndFeel> (noStripKey, noStripFrames, false, thumb, thumbSize);
    tiltLookAndFeel->trackImage = track;
    meterLookAndFeel = std::make_unique<QBXLookAndFeel> (meterKey, S::meter.frames, false);
    lavaLookAndFeel = std::make_unique<QBXLookAndFeel> (lavaKey, S::lava.frames, false);
    switchLookAndFeel = std::make_unique<QBXLookAndFeel> (switchKey, S::horizontalSwitch.frames, false);
    // The vertical switch is the only look made with true as the third argument.
    verticalSwitchLookAndFeel = std::make_unique<QBXLookAndFeel> (verticalSwitchKey, S::verticalSwitch.frames, true);
    // Unlike the others, this look is built by a factory from decoded pictures and names no key in
    // the loader.
    twoValueSliderLookAndFeel = TwoValueSliderLookAndFeel::create (track, embeddedPicture (thumb, thumbSize));
    knobArcLookAndFeel = std::make_unique<QBXLookAndFeel> (knobArcKey, S::knobArc.frames, false);
    widthKnobArcLookAndFeel = std::make_unique<QBXLookAndFeel> (widthKnobArcKey, S::widthKnobArc.frames, false);
    // The plain look is made with no strip and a frame count of -1, and it still gets the bubble
    // style and entry colours in the loop below.
    plainLookAndFeel = std::make_unique<QBXLookAndFeel> ("", -1, false);

    // The cast puts the Tilt look into the same list as the QBXLookAndFeel ones. The meter, lava,
    // switch and arc looks are left out, so they keep their default bubble and entry colours.
    for (auto* look : { bigKnobLookAndFeel.get(), smallKnobLookAndFeel.get(), inOutKnobLookAndFeel.get(),
                        linearSliderLookAndFeel.get(), static_cast<QBXLookAndFeel*> (tiltLookAndFeel.get()),
                        plainLookAndFeel.get() })
    {
        setBubbleStyle (*look);
        look->popupFontHeight = bubbleFontHeight;

        // the typed-entry box a knob opens takes the knob's look: dark, as the rest of the window
        for (const int id : std::initializer_list<int> { juce::TextEditor::backgroundColourId, juce::TextEditor::textColourId,
                                                         juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                                                         juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId,
                                                         juce::CaretComponent::caretColourId })
            look->setColour (id, typedEntryColours.findColour (id));
    }

    // The two-value slider's look is styled outside the loop because its type differs, and the
    // template lets the same function serve it.
    setBubbleStyle (*twoValueSliderLookAndFeel);
}

MorvekEditorLooks::~MorvekEditorLooks() = default;

// Returns a pointer this object keeps owning, and the caller must not delete it.
juce::LookAndFeel* MorvekEditorLooks::get (Look look) const noexcept
{
    switch (look)
    {
        case Look::bigKnob:          return bigKnobLookAndFeel.get();
        case Look::smallKnob:        return smallKnobLookAndFeel.get();
        case Look::inOutKnob:        return inOutKnobLookAndFeel.get();
        case Look::linearSlider:     return linearSliderLookAndFeel.get();
        case Look::tilt:             return tiltLookAndFeel.get();
        case Look::twoValueSlider:   return twoValueSliderLookAndFeel.get();
        case Look::horizontalSwitch: return switchLookAndFeel.get();
        case Look::verticalSwitch:   return verticalSwitchLookAndFeel.get();
        case Look::meter:            return meterLookAndFeel.get();
        case Look::lava:             return lavaLookAndFeel.get();
        case Look::knobArc:          return knobArcLookAndFeel.get();
        case Look::widthKnobArc:     return widthKnobArcLookAndFeel.get();
        case Look::plain:            return plainLookAndFeel.get();
    }

    // This is reached only for a value outside the enum's named cases.
    return nullptr;
}
