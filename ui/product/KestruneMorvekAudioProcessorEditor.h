#pragma once

#include "HintLabel.h"
#include "KestruneMorvekDefaultLookAndFeel.h"
#include "KestruneMorvekPresetMenuComponent.h"
#include "MeterLabels.h"
#include "MorvekComboBox.h"
#include "WelcomeViewComponentB.h"
#include "processor/KestruneMorvekAudioProcessor.h"
#include "ui/attachments/QBXButtonAttachment.h"
#include "ui/attachments/QBXSliderAttachment.h"
#include "ui/attachments/TwoValueSliderAttachment.h"
#include "ui/editor/QBXAudioProcessorEditorBase.h"
#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/lookandfeel/TiltLookAndFeel.h"
#include "ui/lookandfeel/TwoValueSliderLookAndFeel.h"
#include "ui/widgets/ClippingIndicatorComponent.h"
#include "ui/widgets/FilmstripComponent.h"
#include "ui/widgets/QBXImageButton.h"
#include "ui/widgets/QBXLabel.h"
#include "ui/widgets/QBXSlider.h"
#include "ui/widgets/RotatedText.h"

#include <array>
#include <atomic>
#include <functional>
#include <string>

/** Where a linear level (1.0 = full scale) puts a level meter, from 0 (bottom) to 1 (top):
    straight lines through -40, -30, -20, -10, -5 and 0 dB at 0.22, 0.42, 0.62, 0.81, 0.91 and 1,
    from floorPosition at -100 dB and below; above 0 dB the meter stays full. A level of 0 or
    less, or one that is not a finite number, counts as -100 dB. */
float meterPositionForDecibels (float level, float floorPosition);

/** The build's identifier from the compiler's date ("Mmm dd yyyy") and time ("hh:mm:ss"):
    whole minutes since 1970 in local time, as lower-case hex. A text that does not parse
    gives "0". */
juce::String makeBuildId (const char* dateText, const char* timeText);

/** The plug-in's window: a fixed canvas of 1300 x 665 units (1300 x 851 with the extra bottom
    panel open) that the editor base scales to the chosen window size. Every one of the 39
    parameters is driven by exactly one control; level meters with clip lights, knob arcs that
    show each stage's amount scaled by "Magnitude", the lava animation, a hint line for the
    control under the mouse, Shift swapping the EQ gain knobs for the frequency knobs, and a
    settings menu (animation, manual) with the saved window size.

    Threads: everything runs on the message thread except parameterChanged, which runs on
    whichever thread changed a parameter (host automation often comes on the audio thread).
    Off the message thread it only computes and stores atomically; the components are touched
    on the message thread, at once for the editor's own changes and at the next tick for the
    others. The processor is read only through its atomic levels, magnitudePercent and the
    parameters; the editor never writes the chain. */
class KestruneMorvekAudioProcessorEditor : public QBXAudioProcessorEditorBase,
                                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    KestruneMorvekAudioProcessorEditor (KestruneMorvekAudioProcessor& processor,
                                        juce::AudioProcessorValueTreeState& valueTreeState);

    /** Stops listening to the parameters, then writes the settings file. */
    ~KestruneMorvekAudioProcessorEditor() override;

    //==============================================================================
    /** The hint of the control the mouse came onto; other components leave the line as it is. */
    void mouseEnter (const juce::MouseEvent& e) override;

    /** Empties the hint line, whatever the mouse left. */
    void mouseExit (const juce::MouseEvent& e) override;

    /** Passes the keys on to the parent, then shows the EQ frequency knobs while Shift is held. */
    void modifierKeysChanged (const juce::ModifierKeys& keys) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The expand button opens and closes the extra panel; other buttons do nothing here. */
    void buttonClicked (juce::Button* button) override;

    /** Meters, clip lights and the lava; changes made on other threads reach the arcs and the
        Width high-pass controls here. */
    void onTimer() override;

    /** From the parameter tree, on whatever thread changed the parameter. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    void updateModeButtons (bool shiftDown);
    void applySavedGuiSettings();
    void setAnimationEnabled (bool on);
    void buildSettingsMenu();
    void stepAnimation();

    /** A stage arc's position for an amount and a magnitude, both 0..100. */
    static float stageArcValue (float amount, float magnitude) noexcept;

    /** The Width arc's position for a Width value (50 = unchanged) and a magnitude, both
        0..100: the value pulled towards the neutral middle as the magnitude falls. */
    static float widthArcValue (float width, float magnitude) noexcept;

    /** Every arc from the current parameter values, with m as the magnitude. */
    void refreshAllArcs (float magnitude);

    /** The knob under each arc, in the arcs' order. */
    std::array<QBX::FilmstripComponent*, 8> knobArcs() noexcept;

    //==============================================================================
    static constexpr int animationIntervalMs = 33;
    static constexpr float meterRise = 0.8f, meterFall = 0.08f;
    static constexpr int clipHoldTicks = 2000;
    static constexpr float clipHitMargin = 60.0f;
    static constexpr juce::uint32 infoItemColour = 0xff808080;
    static constexpr int enableAnimationItemId = 1, openManualItemId = 2, infoItemId = -1;

    /** The three window sizes. */
    static constexpr int smallSizeId = 1, mediumSizeId = 2, largeSizeId = 3;

    static constexpr int captionCount = 21;

    /** Opens the maker's web page; tests replace it so that no browser starts. */
    std::function<void (const juce::URL&)> openWebPage = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    //==============================================================================
    // Members in declaration order: later ones are destroyed first, so the attachments go
    // before the controls they drive and the controls before their look-and-feels.
    const std::string bigKnobKey { "BIG_KNOB_RES" };
    const std::string smallKnobKey { "SMALL_KNOB_RES" };
    const std::string inOutKnobKey { "IN_OUT_KNOB_RES" };
    const std::string knobArcKey { "KNOB_ARC_FILMSTRIP" };
    const std::string widthKnobArcKey { "WIDTH_KNOB_ARC_FILMSTRIP" };
    const std::string lavaKey { "LAVA_ANIMATION_FILMSTRIP" };
    const std::string meterKey { "METER_FILMSTRIP" };
    const std::string switchKey { "SWITCH_FILMSTRIP" };
    const std::string verticalSwitchKey { "VERTICAL_SWITCH_FILMSTRIP" };

    KestruneMorvekAudioProcessor* processor;
    float animationPhase = 0.0f;
    float glowLevel = 0.0f;
    float glowAlpha = 0.0f;
    bool animationEnabled = true;
    bool expanded = false;
    juce::Image backgroundImage;
    juce::ImageComponent backgroundComponent;
    juce::ImageComponent bottomBackgroundComponent;
    std::unique_ptr<KestruneMorvekDefaultLookAndFeel> defaultLookAndFeel;
    WelcomeViewComponentB tipsOverlay;
    juce::PopupMenu settingsMenu;
    KestruneMorvekPresetMenuComponent presetBar;

    // captions, in the order of their texts (see captionTexts)
    std::array<juce::QBXLabel, captionCount> captions;
    QBX::RotatedText filterTitle, eqTitle, mixTitle;
    HintLabel hintLabel;
    MeterLabels inputMeterLabels { juce::Justification::left };
    MeterLabels outputMeterLabels { juce::Justification::right };

    std::unique_ptr<TiltLookAndFeel> tiltLookAndFeel;
    std::unique_ptr<juce::QBXLookAndFeel> bigKnobLookAndFeel, smallKnobLookAndFeel, inOutKnobLookAndFeel,
        linearSliderLookAndFeel, lavaLookAndFeel, meterLookAndFeel, switchLookAndFeel, verticalSwitchLookAndFeel,
        knobArcLookAndFeel, widthKnobArcLookAndFeel;
    std::unique_ptr<TwoValueSliderLookAndFeel> twoValueSliderLookAndFeel;
    std::unique_ptr<juce::QBXLookAndFeel> plainLookAndFeel;

    juce::QBXImageButton powerButton, logoButton, sizeButton, menuButton, expandButton;
    QBX::ClippingIndicatorComponent inputClipIndicator, outputClipIndicator;

    juce::QBXSlider inputSlider, outputSlider, mixSlider, punchSlider, boostSlider, boostFrequencySlider,
        bodySlider, heatSlider, sizzleSlider, widthSlider, clipSlider, widthFrequencySlider, magnitudeSlider,
        filterRangeSlider, tiltSlider, eqLowShelfGainSlider, eqHighShelfGainSlider, eqMidPeakGainSlider,
        eqLowShelfFrequencySlider, eqHighShelfFrequencySlider, eqMidPeakFrequencySlider,
        widthHighPassSwitch, clipModeSwitch, signalFlowSwitch, polaritySwitch;

    juce::QBXSimpleImageButton punchSwitch, boostSwitch, bodySwitch, heatSwitch, widthSwitch, sizzleSwitch,
        clipSwitch, filterSwitch, eqSwitch;

    juce::ImageComponent lavaGlowComponent;
    juce::ImageComponent widthFrequencyBaseComponent;
    std::unique_ptr<QBX::FilmstripComponent> lavaFilmstrip, inputMeter, outputMeter;
    QBX::FilmstripComponent punchArc, boostArc, bodyArc, heatArc, sizzleArc, clipArc, magnitudeArc, widthArc;

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<MorvekComboBox> boostModeBox, heatModeBox, sizzleModeBox;

    std::vector<std::unique_ptr<juce::QBXSlider::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::QBXSimpleImageButton::ButtonAttachment>> buttonAttachments;
    std::unique_ptr<std::unique_ptr<juce::TwoValueSliderAttachment>> filterRangeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    /** The texts of the captions, in their order. */
    static const std::array<const char*, captionCount> captionTexts;

private:
    void registerImages();
    void createLookAndFeels();
    void createControls();
    void createKnobArcs();
    void createAttachments();

    void setUpSliders();
    void setUpButtons();
    void setUpTexts();
    void addChildrenInOrder();
    void cacheStillPictures();

    void setWidthHighPassControlsVisible (bool visible);
    float currentValue (const juce::String& parameterID) const;

    /** Work that a change off the message thread left for the next tick. */
    void applyChangesFromOtherThreads();

    // Set on the message thread at construction: comparing thread ids needs no lock, unlike
    // asking JUCE's message manager from the audio thread.
    const juce::Thread::ThreadID messageThread;

    // Left by parameterChanged on other threads, taken by the message thread's tick.
    std::atomic<bool> arcsNeedRefresh { false };
    std::atomic<bool> highPassNeedsUpdate { false };

    static constexpr int listenedParameterCount = 10;
    static const std::array<const juce::String*, listenedParameterCount> listenedParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestruneMorvekAudioProcessorEditor)
};
