#pragma once

#include "HintLabel.h"
#include "KestruneMorvekDefaultLookAndFeel.h"
#include "KestruneMorvekPresetMenuComponent.h"
#include "LavaAnimation.h"
#include "MeterLabels.h"
#include "MorvekComboBox.h"
#include "MorvekEditorLayout.h"
#include "MorvekEditorLooks.h"
#include "MorvekKnobArcs.h"
#include "MorvekParameterWatch.h"
#include "WelcomeViewComponentB.h"
#include "processor/KestruneMorvekAudioProcessor.h"
#include "ui/attachments/QBXButtonAttachment.h"
#include "ui/attachments/QBXSliderAttachment.h"
#include "ui/attachments/TwoValueSliderAttachment.h"
#include "ui/editor/QBXAudioProcessorEditorBase.h"
#include "ui/widgets/ClippingIndicatorComponent.h"
#include "ui/widgets/FadingImageComponent.h"
#include "ui/widgets/FilmstripComponent.h"
#include "ui/widgets/OpaqueImageComponent.h"
#include "ui/widgets/QBXImageButton.h"
#include "ui/widgets/QBXLabel.h"
#include "ui/widgets/QBXSlider.h"
#include "ui/widgets/RotatedText.h"
#include "ui/widgets/ScaledImageComponent.h"

#include <array>
#include <functional>

/** The plug-in's window: a fixed canvas of 1300 x 665 units (1300 x 851 with the extra bottom
    panel open) that the editor base scales to the chosen window size. Every one of the 39
    parameters is driven by exactly one control; level meters with clip lights, knob arcs that
    show each stage's amount scaled by "Magnitude", the lava animation, a hint line for the
    control under the mouse, Shift swapping the EQ gain knobs for the frequency knobs, and a
    settings menu (animation, manual) with the saved window size.

    What it is made of and where each piece sits is here and in the tables of its source file;
    the pieces with work of their own have rooms of their own: the looks (MorvekEditorLooks),
    the knob arcs (MorvekKnobArcs), the lava's arithmetic (LavaAnimation), the meters' scale
    (MeterScale), the hint texts (MorvekHints), the settings menu (MorvekSettingsMenu) and the
    parameters it follows (MorvekParameterWatch).

    Threads: everything runs on the message thread except parameterChanged, which runs on
    whichever thread changed a parameter (host automation often comes on the audio thread).
    Off the message thread it only leaves a note (MorvekParameterWatch); the components are
    touched on the message thread, at once for the editor's own changes and at the next tick
    for the others. The processor is read only through its atomic levels, magnitudePercent and
    the parameters; the editor never writes the chain. */
class KestruneMorvekAudioProcessorEditor : public QBXAudioProcessorEditorBase,
                                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    KestruneMorvekAudioProcessorEditor (KestruneMorvekAudioProcessor& processor,
                                        juce::AudioProcessorValueTreeState& valueTreeState);

    /** Writes the settings file; then, as its members go, stops listening to the parameters. */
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

    /** The tick: meters, clip lights and the lava; changes made on other threads reach the arcs
        and the Width high-pass controls here. Every filmstrip (meters, lava, arcs) repaints
        here, and only when its shown frame changed: none runs a timer of its own; nor does the
        preset bar, whose name's style follows the changed flag here. */
    void onTimer() override;

    /** From the parameter tree, on whatever thread changed the parameter. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Switches the lava animation on or off; the choice goes into the settings, which are
        written when the editor closes. */
    void setAnimationEnabled (bool on);

    /** The tests' and the benchmarks' one way to the parts below, which nothing else reaches:
        a reference to each, defined in tests/support/EditorTestAccess.h. */
    struct TestAccess;

private:
    /** The three window sizes. */
    static constexpr int smallSizeId = 1, mediumSizeId = 2, largeSizeId = 3;

    static constexpr int captionCount = 21;

    //==============================================================================
    /** Opens the maker's web page; tests replace it so that no browser starts. */
    std::function<void (const juce::URL&)> openWebPage = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    // What the editor is made of, in declaration order: later ones are destroyed first, so the
    // attachments go before the controls they drive and the controls before their looks.
    KestruneMorvekAudioProcessor* processor;
    LavaAnimation lava;
    bool animationEnabled = true;
    bool expanded = false;
    juce::Image backgroundImage;
    QBX::OpaqueImageComponent backgroundComponent;
    QBX::ScaledImageComponent bottomBackgroundComponent;
    std::unique_ptr<KestruneMorvekDefaultLookAndFeel> defaultLookAndFeel { std::make_unique<KestruneMorvekDefaultLookAndFeel>() };
    WelcomeViewComponentB tipsOverlay;
    juce::PopupMenu settingsMenu;
    KestruneMorvekPresetMenuComponent presetBar;

    // captions, in the order of the source file's caption table
    std::array<juce::QBXLabel, captionCount> captions;
    QBX::RotatedText filterTitle, eqTitle, mixTitle;
    HintLabel hintLabel;
    MeterLabels inputMeterLabels { juce::Justification::left };
    MeterLabels outputMeterLabels { juce::Justification::right };

    MorvekEditorLooks looks;

    juce::QBXImageButton powerButton, logoButton, sizeButton, menuButton, expandButton;
    QBX::ClippingIndicatorComponent inputClipIndicator, outputClipIndicator;

    juce::QBXSlider inputSlider, outputSlider, mixSlider, punchSlider, boostSlider, boostFrequencySlider,
        bodySlider, heatSlider, sizzleSlider, widthSlider, clipSlider, widthFrequencySlider, magnitudeSlider,
        filterRangeSlider, tiltSlider, eqLowShelfGainSlider, eqHighShelfGainSlider, eqMidPeakGainSlider,
        eqLowShelfFrequencySlider, eqHighShelfFrequencySlider, eqMidPeakFrequencySlider,
        widthHighPassSwitch, clipModeSwitch, signalFlowSwitch, polaritySwitch;

    juce::QBXSimpleImageButton punchSwitch, boostSwitch, bodySwitch, heatSwitch, widthSwitch, sizzleSwitch,
        clipSwitch, filterSwitch, eqSwitch;

    QBX::FadingImageComponent lavaGlowComponent;
    QBX::ScaledImageComponent widthFrequencyBaseComponent;
    std::unique_ptr<QBX::FilmstripComponent> lavaFilmstrip, inputMeter, outputMeter;
    MorvekKnobArcs knobArcs;

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<MorvekComboBox> boostModeBox, heatModeBox, sizzleModeBox;

    std::vector<std::unique_ptr<juce::QBXSlider::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::QBXSimpleImageButton::ButtonAttachment>> buttonAttachments;
    std::unique_ptr<std::unique_ptr<juce::TwoValueSliderAttachment>> filterRangeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    // Last, so that it is made once everything it passes changes to exists, and goes first.
    MorvekParameterWatch parameterWatch;

    //==============================================================================
    using Editor = KestruneMorvekAudioProcessorEditor;
    using Look = MorvekEditorLooks::Look;

    /** Which value display a slider shows while it is dragged: JUCE's pop-up, the slider's own
        bubble, or none. */
    enum class Display { popup, bubble, none };

    /** A slider (the knobs, the faders and the filmstrip switches): its parameter (and the
        upper one of the two-value slider), how it looks and shows its value, and where it
        sits. How it is dragged and sized follows from its look. */
    struct SliderRow
    {
        juce::QBXSlider Editor::* slider;
        const juce::String* parameter;
        const juce::String* upperParameter;
        Look look;
        const char* suffix;
        Display display;
        const MorvekEditorLayout::Box* box;
    };

    /** A stage's switch: its bypass parameter and its place. */
    struct StageSwitchRow
    {
        juce::QBXSimpleImageButton Editor::* button;
        const juce::String* parameter;
        const MorvekEditorLayout::Box* box;
    };

    /** A stage's mode selector: its parameter, its items and its place, and whether the editor
        listens to its mouse for the hint line. */
    struct ModeBoxRow
    {
        std::unique_ptr<MorvekComboBox> Editor::* box;
        const juce::String* parameter;
        juce::StringArray items;
        const MorvekEditorLayout::Box* place;
        bool hinted;
    };

    /** A caption: its text, where it sits, and whether it takes the small font. */
    struct CaptionRow
    {
        const char* text;
        const MorvekEditorLayout::Box* box;
        bool small;
    };

    /** A section title of the extra panel: its text and where it sits. */
    struct SectionTitleRow
    {
        QBX::RotatedText Editor::* title;
        const char* text;
        const MorvekEditorLayout::Box* box;
    };

    /** An EQ band's gain knob and the frequency knob that Shift shows in its place. */
    struct EqPair
    {
        juce::QBXSlider Editor::* gain;
        juce::QBXSlider Editor::* frequency;
    };

    // the sliders, switches, mode boxes and titles in the order they are set up and lie on top
    // of each other; the captions in their declaration order; the EQ pairs in the order Shift
    // swaps them
    static const std::array<SliderRow, 25> sliderTable;
    static const std::array<StageSwitchRow, 9> stageSwitchTable;
    static const std::array<ModeBoxRow, 3> modeBoxTable;
    static const std::array<CaptionRow, captionCount> captionTable;
    static const std::array<SectionTitleRow, 3> sectionTitleTable;
    static const std::array<EqPair, 3> eqPairs;

    // construction, in this order
    void createControls();
    void setUpButtons();
    void setUpSliders();
    void setUpTexts();
    void createMetersAndLava();
    void createModeBoxes();
    void createAttachments();
    void addChildrenInOrder();
    void cacheStillPictures();

    void applySavedGuiSettings();
    void buildSettingsMenu();
    void updateModeButtons (bool shiftDown);
    void setWidthHighPassControlsVisible (bool visible);

    /** The lava after a tick at the output level, or still while the animation is off. */
    void showLava (float outputLevel);

    /** What changes made on other threads left for the tick. */
    void showChangesFromOtherThreads();

    /** Every filmstrip takes the frame its value shows as the one it paints, and repaints
        where that frame differs from the one before: once when the editor is made, then at
        each tick. A value set in between (an arc following a parameter changed on the message
        thread) shows at the next tick. */
    void refreshFilmstrips();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestruneMorvekAudioProcessorEditor)
};
