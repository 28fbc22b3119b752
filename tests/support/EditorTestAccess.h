/*
 * Declares the editor's nested TestAccess, whose members are references bound at construction to
 * the editor's private members, so reading or writing through them acts on the editor itself.
 * Being nested in the editor's class, it may name those private members, which code outside the
 * class cannot. Members are initialised in declaration order, so the editor reference comes first
 * and every later member is bound through it.
 */
#pragma once

// The product editor's parts, for tests and benchmarks: a reference to each part they look at
// or drive. The editor keeps its parts private, and this is the one way in, so what the editor
// offers everyone else stays its public interface.

#include "ui/product/KestruneMorvekAudioProcessorEditor.h"

// A nested class of the editor gets the same access to its private members as the editor's own
// member functions.
struct KestruneMorvekAudioProcessorEditor::TestAccess
{
    // Only binds references and copies nothing, so it cannot throw; it must not outlive the editor
    // it refers to.
    explicit TestAccess (KestruneMorvekAudioProcessorEditor& e) noexcept : editor (e) {}

    // Must stay the first member: every default initialiser below reads it, and members are
    // initialised in the order they are declared.
    KestruneMorvekAudioProcessorEditor& editor;

    // A reference to the editor's own handler, so assigning to it puts a test's handler in place
    // for the editor's later calls.
    std::function<void (const juce::URL&)>& openWebPage { editor.openWebPage };
    LavaAnimation& lava { editor.lava };
    // Writing these flags changes the editor's state directly, without going through any of its
    // own methods.
    bool& animationEnabled { editor.animationEnabled };
    bool& expanded { editor.expanded };
    QBX::OpaqueImageComponent& backgroundComponent { editor.backgroundComponent };
    juce::ImageComponent& bottomBackgroundComponent { editor.bottomBackgroundComponent };
    // A reference to the unique_ptr itself, so a test sees it being reset or replaced and can
    // replace it.
    std::unique_ptr<KestruneMorvekDefaultLookAndFeel>& defaultLookAndFeel { editor.defaultLookAndFeel };
    WelcomeViewComponentB& tipsOverlay { editor.tipsOverlay };
    juce::PopupMenu& settingsMenu { editor.settingsMenu };
    KestruneMorvekPresetMenuComponent& presetBar { editor.presetBar };

    // The array's size is the editor's captionCount; EditorPlaces reaches entries 0 to 20 of it by
    // index.
    std::array<juce::QBXLabel, captionCount>& captions { editor.captions };
    QBX::RotatedText &filterTitle { editor.filterTitle }, &eqTitle { editor.eqTitle }, &mixTitle { editor.mixTitle };
    HintLabel& hintLabel { editor.hintLabel };
    MeterLabels &inputMeterLabels { editor.inputMeterLabels }, &outputMeterLabels { editor.outputMeterLabels };

    MorvekEditorLooks& looks { editor.looks };

    juce::QBXImageButton &powerButton { editor.powerButton }, &logoButton { editor.logoButton },
                         &sizeButton { editor.sizeButton }, &menuButton { editor.menuButton },
                         &expandButton { editor.expandButton };
    QBX::ClippingIndicatorComponent &inputClipIndicator { editor.inputClipIndicator },
                                    &outputClipIndicator { editor.outputClipIndicator };

    // The width high-pass, clip mode, signal flow and polarity switches are sliders too, so they
    // are reached through this list rather than the switch buttons below.
    juce::QBXSlider &inputSlider { editor.inputSlider }, &outputSlider { editor.outputSlider },
                    &mixSlider { editor.mixSlider }, &punchSlider { editor.punchSlider },
                    &boostSlider { editor.boostSlider }, &boostFrequencySlider { editor.boostFrequencySlider },
                    &bodySlider { editor.bodySlider }, &heatSlider { editor.heatSlider },
                    &sizzleSlider { editor.sizzleSlider }, &widthSlider { editor.widthSlider },
                    &clipSlider { editor.clipSlider }, &widthFrequencySlider { editor.widthFrequencySlider },
                    &magnitudeSlider { editor.magnitudeSlider }, &filterRangeSlider { editor.filterRangeSlider },
                    &tiltSlider { editor.tiltSlider }, &eqLowShelfGainSlider { editor.eqLowShelfGainSlider },
                    &eqHighShelfGainSlider { editor.eqHighShelfGainSlider },
                    &eqMidPeakGainSlider { editor.eqMidPeakGainSlider },
                    &eqLowShelfFrequencySlider { editor.eqLowShelfFrequencySlider },
                    &eqHighShelfFrequencySlider { editor.eqHighShelfFrequencySlider },
                    &eqMidPeakFrequencySlider { editor.eqMidPeakFrequencySlider },
                    &widthHighPassSwitch { editor.widthHighPassSwitch }, &clipModeSwitch { editor.clipModeSwitch },
                    &signalFlowSwitch { editor.signalFlowSwitch }, &polaritySwitch { editor.polaritySwitch };

    juce::QBXSimpleImageButton &punchSwitch { editor.punchSwitch }, &boostSwitch { editor.boostSwitch },
                               &bodySwitch { editor.bodySwitch }, &heatSwitch { editor.heatSwitch },
                               &widthSwitch { editor.widthSwitch }, &sizzleSwitch { editor.sizzleSwitch },
                               &clipSwitch { editor.clipSwitch }, &filterSwitch { editor.filterSwitch },
                               &eqSwitch { editor.eqSwitch };

    QBX::FadingImageComponent& lavaGlowComponent { editor.lavaGlowComponent };
    juce::ImageComponent& widthFrequencyBaseComponent { editor.widthFrequencyBaseComponent };
    // References to the owning pointers rather than to the objects, so a part the editor makes or
    // remakes later is still seen; get() returns null while none is held.
    std::unique_ptr<QBX::FilmstripComponent> &lavaFilmstrip { editor.lavaFilmstrip }, &inputMeter { editor.inputMeter },
                                             &outputMeter { editor.outputMeter };
    MorvekKnobArcs& knobArcs { editor.knobArcs };

    // The mode boxes are held the same way; EditorPlaces reaches them through get().
    std::unique_ptr<MorvekComboBox> &boostModeBox { editor.boostModeBox }, &heatModeBox { editor.heatModeBox },
                                    &sizzleModeBox { editor.sizzleModeBox };
};

/** A test's name for the way in. */
using EditorParts = KestruneMorvekAudioProcessorEditor::TestAccess;
