/*
 * Builds the editor from static tables. Each slider, stage-switch, mode-box and section-title row
 * names a member through a member pointer, together with its parameter or text and its box in the
 * layout namespace. Captions are indexed the same way into the caption table. The constructor
 * walks these tables to create the controls and attachments and to set the stacking order, and
 * resized walks them again to size and place everything for the current scale. On each tick,
 * onTimer reads levels from the processor for the meters, clip lights and lava, and applies
 * parameter changes that parameterChanged left for later. Mouse entry sets the hint line, Shift
 * swaps each EQ gain knob for its frequency knob, and settings are read at construction and
 * written in the destructor.
 */
#include "KestruneMorvekAudioProcessorEditor.h"

#include "BinaryData.h"
#include "BuildId.h"
#include "EmbeddedPicture.h"
#include "MeterScale.h"
#include "MorvekHints.h"
#include "MorvekSettingsMenu.h"
#include "processor/ParameterIDs.h"
#include "processor/ProductInfo.h"
#include "processor/StateKeys.h"
#include "ui/widgets/MenuOpening.h"
#include "ui/widgets/TiledCachedImage.h"

#include <cmath>

namespace L = MorvekEditorLayout;

namespace
{
    /** The captions' set-up order, as indices into their declaration order. */
    constexpr int captionSetUpOrder[] { 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 8, 9 };

    // Font heights are given in canvas units and multiplied by editorScale in resized: at the 0.8
    // size the hint font is 16 px.
    constexpr float captionFontHeight = 18.0f;
    constexpr float smallCaptionFontHeight = 16.0f;
    constexpr float hintFontHeight = 20.0f;
    constexpr float defaultMenuFontHeight = 20.0f;
    constexpr float bubbleFrameworkTimeoutMs = 2000;

    /** The meters rise by this part of the way to a new level per tick, and fall by this one. */
    constexpr float meterRise = 0.8f, meterFall = 0.08f;

    /** A clip light stays lit this long after the level last clipped, by the clock; its hit
        margins cover it whole, so it takes no click. */
    constexpr int clipHoldMs = 2000;
    // Scaled in resized by editorScale: at the 0.9 size each margin is (int) 54.0 = 54 px.
    constexpr float clipHitMargin = 60.0f;

    using E = KestruneMorvekAudioProcessorEditor;
    using Look = MorvekEditorLooks::Look;

    /** How a slider drawn with a look is dragged: the faders along their track, the
        horizontal switches sideways, the knobs and the vertical switches up and down (the
        looks that draw no slider are given the knobs' style). */
    juce::Slider::SliderStyle styleFor (Look look) noexcept
    {
        // Only the sliding and switching looks return from the switch; every other look breaks out
        // to the shared return at the end.
        switch (look)
        {
            case Look::linearSlider:
            case Look::tilt:              return juce::Slider::LinearHorizontal;
            case Look::twoValueSlider:    return juce::Slider::TwoValueHorizontal;
            case Look::horizontalSwitch:  return juce::Slider::RotaryHorizontalDrag;
            case Look::bigKnob:
            case Look::smallKnob:
            case Look::inOutKnob:
            case Look::verticalSwitch:
            case Look::meter:
            case Look::lava:
            case Look::knobArc:
            case Look::widthKnobArc:
            case Look::plain:             break;
        }

        return juce::Slider::RotaryVerticalDrag;
    }

    /** The faders (the frequency faders, Tilt and the filter range) fill their box of the
        layout table; the knobs and switches are the size of their strip's frame. */
    bool isFader (Look look) noexcept
    {
        // Example: twoValueSlider gives TwoValueHorizontal, so it is a fader, while bigKnob gives
        // RotaryVerticalDrag, so it is not.
        const auto style = styleFor (look);
        return style == juce::Slider::LinearHorizontal || style == juce::Slider::TwoValueHorizontal;
    }

    /** The two-position switches drawn from a strip, which a click steps. */
    bool isSwitch (Look look) noexcept
    {
        // These looks get stepOnClick in setUpSliders.
        return look == Look::horizontalSwitch || look == Look::verticalSwitch;
    }
}

//==============================================================================
// What the editor is made of beyond its header, and where each piece sits.

const std::array<KestruneMorvekAudioProcessorEditor::CaptionRow, KestruneMorvekAudioProcessorEditor::captionCount>
    KestruneMorvekAudioProcessorEditor::captionTable {{
    { "PUNCH", &L::punchCaption, false }, { "BOOST", &L::boostCaption, false }, { "BODY", &L::bodyCaption, false },
    { "HEAT", &L::heatCaption, false }, { "SIZZLE", &L::sizzleCaption, false }, { "WIDTH", &L::widthCaption, false },
    { "CLIP", &L::clipCaption, false }, { "MAGNITUDE", &L::magnitudeCaption, false }, { "IN", &L::inCaption, false },
    { "OUT", &L::outCaption, false }, { "HP", &L::highPassCaption, true }, { "SOFT", &L::softCaption, true },
    { "HARD", &L::hardCaption, true }, { "FREQ", &L::frequencyCaption, false }, { "TILT", &L::tiltCaption, false },
    { "LOW", &L::lowCaption, false }, { "MID", &L::midCaption, false }, { "HIGH", &L::highCaption, false },
    { "MIX", &L::mixCaption, false }, { "SIGNAL FLOW", &L::signalFlowCaption, false },
    { "\xc3\x98", &L::polarityCaption, true },
}};

// The 25 in the type must equal the number of rows listed, because every loop over the table uses
// all of its entries. Only the filterRangeSlider row has an upper parameter, and createAttachments
// relies on this to give it the two-value attachment.
const std::array<KestruneMorvekAudioProcessorEditor::SliderRow, 25> KestruneMorvekAudioProcessorEditor::sliderTable {{
    // slider, its parameter (and the two-value slider's upper one), look, value suffix, value display, place
    { &E::inputSlider,                &paramIn,                     nullptr,         Look::inOutKnob,        " dB", Display::bubble, &L::inputKnob },
    { &E::outputSlider,               &paramOut,                    nullptr,         Look::inOutKnob,        " dB", Display::bubble, &L::outputKnob },
    { &E::mixSlider,                  &paramMix,                    nullptr,         Look::smallKnob,        "%",   Display::popup,  &L::mixKnob },
    { &E::filterRangeSlider,          &paramFilterHpf,              &paramFilterLpf, Look::twoValueSlider,   " Hz", Display::popup,  &L::filterRangeSlider },
    { &E::tiltSlider,                 &paramFilterTilt,             nullptr,         Look::tilt,             "",    Display::bubble, &L::tiltSlider },
    { &E::eqLowShelfGainSlider,       &paramEQLowShelfGain,         nullptr,         Look::smallKnob,        " dB", Display::popup,  &L::eqLowShelfGainKnob },
    { &E::eqMidPeakGainSlider,        &paramEQLowMidPeakGain,       nullptr,         Look::smallKnob,        " dB", Display::popup,  &L::eqMidPeakGainKnob },
    { &E::eqHighShelfGainSlider,      &paramEQHighShelfGain,        nullptr,         Look::smallKnob,        " dB", Display::popup,  &L::eqHighShelfGainKnob },
    { &E::eqLowShelfFrequencySlider,  &paramEQLowShelfFreq,         nullptr,         Look::smallKnob,        " Hz", Display::popup,  &L::eqLowShelfFrequencyKnob },
    { &E::eqMidPeakFrequencySlider,   &paramEQLowMidPeakFreq,       nullptr,         Look::smallKnob,        " Hz", Display::popup,  &L::eqMidPeakFrequencyKnob },
    { &E::eqHighShelfFrequencySlider, &paramEQHighShelfFreq,        nullptr,         Look::smallKnob,        " Hz", Display::popup,  &L::eqHighShelfFrequencyKnob },
    { &E::magnitudeSlider,            &paramMagnitude,              nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::magnitudeKnob },
    { &E::punchSlider,                &paramPunch,                  nullptr,         Look::bigKnob,          "%",   Display::bubble, &L::punchKnob },
    { &E::boostSlider,                &paramBoost,                  nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::boostKnob },
    { &E::boostFrequencySlider,       &paramBoostFrequency,         nullptr,         Look::linearSlider,     " Hz", Display::bubble, &L::boostFrequencySlider },
    { &E::bodySlider,                 &paramBody,                   nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::bodyKnob },
    { &E::heatSlider,                 &paramHeat,                   nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::heatKnob },
    { &E::sizzleSlider,               &paramSizzle,                 nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::sizzleKnob },
    { &E::widthSlider,                &paramWidth,                  nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::widthKnob },
    { &E::widthFrequencySlider,       &paramWidthFrequency,         nullptr,         Look::linearSlider,     " Hz", Display::bubble, &L::widthFrequencySlider },
    { &E::clipSlider,                 &paramClip,                   nullptr,         Look::bigKnob,          "%",   Display::popup,  &L::clipKnob },
    { &E::clipModeSwitch,             &paramClipMode,               nullptr,         Look::horizontalSwitch, "",    Display::none,   &L::clipModeSwitch },
    { &E::widthHighPassSwitch,        &paramWidthUseHighPass,       nullptr,         Look::horizontalSwitch, "",    Display::none,   &L::widthHighPassSwitch },
    { &E::polaritySwitch,             &paramInvertPolarity,         nullptr,         Look::verticalSwitch,   "",    Display::none,   &L::polaritySwitch },
    { &E::signalFlowSwitch,           &paramUseAlternateSignalPath, nullptr,         Look::verticalSwitch,   "",    Display::none,   &L::signalFlowSwitch },
}};

// Each stage's bypass parameter is bound to its image button in createAttachments, and the button
// is placed at its own image's size in resized.
const std::array<KestruneMorvekAudioProcessorEditor::StageSwitchRow, 9> KestruneMorvekAudioProcessorEditor::stageSwitchTable {{
    { &E::punchSwitch,  &paramPunchBypass,  &L::punchSwitch },
    { &E::boostSwitch,  &paramBoostBypass,  &L::boostSwitch },
    { &E::bodySwitch,   &paramBodyBypass,   &L::bodySwitch },
    { &E::heatSwitch,   &paramHeatBypass,   &L::heatSwitch },
    { &E::sizzleSwitch, &paramSizzleBypass, &L::sizzleSwitch },
    { &E::widthSwitch,  &paramWidthBypass,  &L::widthSwitch },
    { &E::clipSwitch,   &paramClipBypass,   &L::clipSwitch },
    { &E::filterSwitch, &paramFilterBypass, &L::filterSwitch },
    { &E::eqSwitch,     &paramEQBypass,     &L::eqSwitch },
}};

// Items get ids 1, 2, 3… in the order listed, so "KICK 1" has id 1. The last field marks the boxes
// that report mouse entry for hints; the sizzle box does not.
const std::array<KestruneMorvekAudioProcessorEditor::ModeBoxRow, 3> KestruneMorvekAudioProcessorEditor::modeBoxTable {{
    { &E::boostModeBox,  &paramBoostMode,  { "KICK 1", "KICK 2", "RESO", "SNARE" }, &L::boostModeBox,  true },
    { &E::heatModeBox,   &paramHeatMode,   { "BLAZE", "DEMON", "FLAME", "PYRO" },   &L::heatModeBox,   true },
    { &E::sizzleModeBox, &paramSizzleMode, { "GRIT", "CRUSH", "EXCITER" },          &L::sizzleModeBox, false },
}};

// Each title gets its text and the caption colour in setUpTexts.
const std::array<KestruneMorvekAudioProcessorEditor::SectionTitleRow, 3> KestruneMorvekAudioProcessorEditor::sectionTitleTable {{
    { &E::filterTitle, "FILTER", &L::filterTitle },
    { &E::eqTitle,     "EQ",     &L::eqTitle },
    { &E::mixTitle,    "MIX",    &L::mixTitle },
}};

// Each pair shares one place on screen, and updateModeButtons shows one knob of the pair at a
// time.
const std::array<KestruneMorvekAudioProcessorEditor::EqPair, 3> KestruneMorvekAudioProcessorEditor::eqPairs {{
    { &E::eqLowShelfGainSlider,  &E::eqLowShelfFrequencySlider },
    { &E::eqHighShelfGainSlider, &E::eqHighShelfFrequencySlider },
    { &E::eqMidPeakGainSlider,   &E::eqMidPeakFrequencySlider },
}};

//==============================================================================
KestruneMorvekAudioProcessorEditor::KestruneMorvekAudioProcessorEditor (KestruneMorvekAudioProcessor& p,
                                                                        juce::AudioProcessorValueTreeState& tree)
    : QBXAudioProcessorEditorBase (p, ProductInfo::makerName, ProductInfo::productName, ProductInfo::version,
                                   makeBuildId (__DATE__, __TIME__)),
      processor (&p),
      presetBar (&p.getPresetManager()),
      looks (*defaultLookAndFeel),
      knobArcs (tree, looks),
      valueTreeState (tree),
      parameterWatch (tree, *this)
{
    repaintOnTimer = false;
    useTransformScaling = true;

    // the tick looks at the preset's changed flag for the bar, at the bar's own pace
    presetBar.stopTimer();
    // The GUI sizes are scale factors of the canvas; their ids are what the size list selects and
    // what the saved settings store.
    addGuiSize ({ smallSizeId, "Small", 0.8f });
    addGuiSize ({ mediumSizeId, "Medium", 0.9f });
    addGuiSize ({ largeSizeId, "Large", 1.0f });
    midiLearnEnabled = false;

    // The collapsed canvas height is used until the expand button is pressed.
    mainContainer.baseWidth = L::canvasWidth;
    mainContainer.viewHeight = L::canvasHeight;
    mainContainer.topBar.setVisible (false);

    // The controls must exist and be set up before their attachments bind them, and all children
    // must exist before they are stacked.
    createControls();
    createAttachments();
    addChildrenInOrder();
    cacheStillPictures();

    aboutComponent.setManualPath (p.getName(), {}, {});

    // Shows the width high-pass controls for the parameter's value now, because parameterChanged
    // only reports later changes.
    setWidthHighPassControlsVisible (MorvekParameterWatch::currentValue (valueTreeState, paramWidthUseHighPass) != 0.0f);
    // Starts with Shift counted as up, so every gain knob is shown.
    updateModeButtons (false);
    // Draws every knob arc from the current values once.
    knobArcs.showAll (processor->getMagnitudePercent());
    refreshFilmstrips();

    // Runs last so that the saved size lays out controls that are fully built.
    applySavedGuiSettings();
    defaultLookAndFeel->installAsDefault();
}

KestruneMorvekAudioProcessorEditor::~KestruneMorvekAudioProcessorEditor()
{
    // written even when nothing changed; a file that cannot be written keeps what it held
    pluginSettings.write();
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::createControls()
{
    // The decoded background is also kept in backgroundImage.
    backgroundImage = embeddedPicture (BinaryData::background_png, BinaryData::background_pngSize);
    backgroundComponent.setImage (backgroundImage);
    // The editor listens to both backgrounds as well as the controls, so it receives their mouse
    // events.
    backgroundComponent.addMouseListener (this, false);

    bottomBackgroundComponent.setImage (embeddedPicture (BinaryData::bottom_background_png, BinaryData::bottom_background_pngSize));
    bottomBackgroundComponent.addMouseListener (this, false);

    widthFrequencyBaseComponent.setImage (embeddedPicture (BinaryData::width_frequency_slider_base_png,
                                                           BinaryData::width_frequency_slider_base_pngSize));
    // Clicks go through this picture to whatever lies under it.
    widthFrequencyBaseComponent.setInterceptsMouseClicks (false, false);

    lavaGlowComponent.setImage (embeddedPicture (BinaryData::lava_glow_png, BinaryData::lava_glow_pngSize));
    lavaGlowComponent.setInterceptsMouseClicks (false, false);

    setUpButtons();
    setUpSliders();
    setUpTexts();
    createMetersAndLava();
    createModeBoxes();
}

void KestruneMorvekAudioProcessorEditor::setUpButtons()
{
    auto& view = mainContainer.viewContainer;
    using juce::QBXSimpleImageButton;

    // header buttons
    const auto powerOff = embeddedPicture (BinaryData::knob_power_off_png, BinaryData::knob_power_off_pngSize);
    QBXSimpleImageButton::setUpCommon (powerButton, &view, powerOff, powerOff,
                                       embeddedPicture (BinaryData::knob_power_on_png, BinaryData::knob_power_on_pngSize));
    // The power button toggles on a click with the left button only, and its toggle state is bound
    // to paramPower in createAttachments.
    powerButton.setClickingTogglesState (true);
    powerButton.leftButtonOnly = true;

    const auto logoClick = embeddedPicture (BinaryData::kestrune_logo_click_png, BinaryData::kestrune_logo_click_pngSize);
    QBXSimpleImageButton::setUpCommon (logoButton, &view,
                                       embeddedPicture (BinaryData::kestrune_logo_idle_png, BinaryData::kestrune_logo_idle_pngSize),
                                       logoClick, logoClick);

    const auto resizeClick = embeddedPicture (BinaryData::icon_resize_click_png, BinaryData::icon_resize_click_pngSize);
    QBXSimpleImageButton::setUpCommon (sizeButton, &view,
                                       embeddedPicture (BinaryData::icon_resize_idle_png, BinaryData::icon_resize_idle_pngSize),
                                       resizeClick, resizeClick);

    const auto helpClick = embeddedPicture (BinaryData::icon_help_click_png, BinaryData::icon_help_click_pngSize);
    QBXSimpleImageButton::setUpCommon (menuButton, &view,
                                       embeddedPicture (BinaryData::icon_help_idle_png, BinaryData::icon_help_idle_pngSize),
                                       helpClick, helpClick);

    const auto arrowDown = embeddedPicture (BinaryData::bottom_arrow_down_idle_png, BinaryData::bottom_arrow_down_idle_pngSize);
    QBXSimpleImageButton::setUpCommon (expandButton, &view, arrowDown, arrowDown,
                                       embeddedPicture (BinaryData::bottom_arrow_up_idle_png, BinaryData::bottom_arrow_up_idle_pngSize));
    // buttonClicked hears only this button, and each click switches the canvas between its two
    // heights.
    expandButton.setClickingTogglesState (true);
    expandButton.addListener (this);
    expandButton.addMouseListener (this, false);
    expandButton.setLookAndFeel (looks.get (Look::plain));

    // These three act when they are pressed, not when they are released.
    for (auto* button : { &logoButton, &sizeButton, &menuButton })
        button->setTriggeredOnMouseDown (true);

    logoButton.onClick = [this]
    {
        // The page opens only when the maker's website text is not empty and the host has set
        // openWebPage.
        if (ProductInfo::makerWebsite[0] != 0 && openWebPage)
            openWebPage (juce::URL (ProductInfo::makerWebsite));
    };

    sizeButton.onClick = [this]
    {
        // A second press closes the size list instead of opening it again.
        if (guiSizeComboBox.isPopupActive())
            guiSizeComboBox.hidePopup();
        else
            QBX::MenuOpening::openWithTheKeyboard (sizeButton, [this] { guiSizeComboBox.showPopup(); });
    };

    menuButton.onClick = [this]
    {
        QBX::MenuOpening::openWithTheKeyboard (menuButton, [this]
        {
            // The menu opens asynchronously under the menu button, and its choices are handled by
            // the callbacks given in buildSettingsMenu.
            settingsMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton));
        });
    };

    // the size list is only ever opened by the size button, drawn in the default look
    guiSizeComboBox.setLookAndFeel (nullptr);

    // the clip lights never take a click: their hit margins leave no area
    const auto clipOn = embeddedPicture (BinaryData::clip_indicator_on_png, BinaryData::clip_indicator_on_pngSize);
    const auto clipOff = embeddedPicture (BinaryData::clip_indicator_off_png, BinaryData::clip_indicator_off_pngSize);
    inputClipIndicator.setImages (clipOn, clipOff);
    outputClipIndicator.setImages (clipOn, clipOff);

    // stage switches share the two decoded images
    auto stageOff = embeddedPicture (BinaryData::power_button_off_png, BinaryData::power_button_off_pngSize);
    auto stageOn = embeddedPicture (BinaryData::power_button_idle_png, BinaryData::power_button_idle_pngSize);

    // Every stage switch uses the same two decoded images and toggles on a click.
    for (const auto& row : stageSwitchTable)
    {
        auto& stage = this->*row.button;
        setUpImageButton (stage, &view, stageOff, stageOff, stageOn);
        stage.setClickingTogglesState (true);
    }

    // the preset bar's buttons, in the order save, load, previous, next
    const auto setUpBarButton = [this] (juce::QBXImageButton& button, const char* idle, int idleSize,
                                        const char* hover, int hoverSize, const char* click, int clickSize)
    {
        // These buttons are given the preset bar as their parent, not the view.
        QBXSimpleImageButton::setUpCommon (button, &presetBar, embeddedPicture (idle, idleSize), embeddedPicture (hover, hoverSize),
                                           embeddedPicture (click, clickSize));
    };

    using namespace BinaryData;
    setUpBarButton (*presetBar.saveButton, icon_save_preset_idle_png, icon_save_preset_idle_pngSize,
                    icon_save_preset_hover_png, icon_save_preset_hover_pngSize, icon_save_preset_click_png,
                    icon_save_preset_click_pngSize);
    setUpBarButton (*presetBar.loadButton, icon_load_preset_idle_png, icon_load_preset_idle_pngSize,
                    icon_load_preset_hover_png, icon_load_preset_hover_pngSize, icon_load_preset_click_png,
                    icon_load_preset_click_pngSize);
    setUpBarButton (*presetBar.previousButton, previous_preset_idle_png, previous_preset_idle_pngSize,
                    previous_preset_hover_png, previous_preset_hover_pngSize, previous_preset_click_png,
                    previous_preset_click_pngSize);
    setUpBarButton (*presetBar.nextButton, next_preset_idle_png, next_preset_idle_pngSize,
                    next_preset_hover_png, next_preset_hover_pngSize, next_preset_click_png,
                    next_preset_click_pngSize);
}

void KestruneMorvekAudioProcessorEditor::setUpSliders()
{
    auto& view = mainContainer.viewContainer;

    // Every row gets its look, its drag style from styleFor, the editor as a mouse listener for
    // hints, and its value suffix.
    for (const auto& row : sliderTable)
    {
        auto& slider = this->*row.slider;
        setUpSlider (slider, &view, looks.get (row.look), styleFor (row.look));
        slider.addMouseListener (this, false);
        slider.setTextValueSuffix (row.suffix);

        // Rows shown as a bubble or with no display turn off the framework's popup.
        if (row.display != Display::popup)
            slider.setPopupDisplayEnabled (false, false, nullptr, (int) bubbleFrameworkTimeoutMs);

        // Rows shown as a bubble use the slider's own bubble, opened inside the view and offset as
        // set in resized.
        if (row.display == Display::bubble)
        {
            slider.ownPopupEnabled = true;
            slider.ownPopupParent = &view;
        }

        // a fader moves by the pointer's travel from where it is, not to where it is pressed
        if (isFader (row.look))
            slider.setSliderSnapsToMousePosition (false);

        // A click steps these switches from one position to the next.
        if (isSwitch (row.look))
            slider.stepOnClick = true;
    }

    // The two-value filter range takes no typed value.
    filterRangeSlider.typedEntryEnabled = false;

    // a knob kept in front for its typed value or its drag gives way to the Shift state once
    // the box closes or the mouse goes up; on the EQ knobs Shift chooses the knob, so it
    // leaves their speed alone
    for (const auto& pair : eqPairs)
        for (auto* eq : { &(this->*pair.gain), &(this->*pair.frequency) })
        {
            eq->onValueEditorClosed = [this] { updateModeButtons (juce::ModifierKeys::currentModifiers.isShiftDown()); };
            // Ending a drag runs the same Shift check as closing the value box.
            eq->onDragEnd = eq->onValueEditorClosed;
            eq->fineDragSensitivity = (int) eq->normalDragSensitivity;
        }
}

void KestruneMorvekAudioProcessorEditor::setUpTexts()
{
    auto& view = mainContainer.viewContainer;

    juce::setUpLabel (hintLabel, &view, {}, juce::Justification::centredTop);
    // A scale of 1.0 keeps the hint from being squeezed sideways; a long hint is fitted by
    // reducing its font size instead.
    hintLabel.setMinimumHorizontalScale (1.0f);

    // Indices 8 and 9, IN and OUT, come last, so those two captions are set up after all the
    // others.
    for (const auto index : captionSetUpOrder)
        juce::setUpLabel (captions[(size_t) index], &view, juce::String::fromUTF8 (captionTable[(size_t) index].text),
                          juce::Justification::topLeft);

    for (const auto& row : sectionTitleTable)
    {
        auto& title = this->*row.title;
        title.text = row.text;
        // Every section title is drawn in the look's caption colour.
        title.colour = juce::Colour (KestruneMorvekDefaultLookAndFeel::captionColour);
    }
}

void KestruneMorvekAudioProcessorEditor::createMetersAndLava()
{
    lavaFilmstrip = std::make_unique<QBX::FilmstripComponent>();
    // The lava strip takes its frames from the lava look.
    lavaFilmstrip->setLookAndFeel (looks.get (Look::lava));
    inputMeter = std::make_unique<QBX::FilmstripComponent>();
    outputMeter = std::make_unique<QBX::FilmstripComponent>();

    for (auto* meter : { inputMeter.get(), outputMeter.get() })
    {
        meter->setLookAndFeel (looks.get (Look::meter));
        // Example: with smoothing, a meter rising from 0 towards 1 shows 0.8 after one tick, and
        // when falling it moves only 8% of the remaining way per tick.
        meter->smoothing = true;
        meter->riseCoefficient = meterRise;
        meter->fallCoefficient = meterFall;
    }
}

void KestruneMorvekAudioProcessorEditor::createModeBoxes()
{
    for (const auto& row : modeBoxTable)
    {
        auto& box = this->*row.box;
        // Each box is created here; the table's member pointer then owns it.
        box = std::make_unique<MorvekComboBox> (valueTreeState);

        // Ids start at 1 because a combo box's id 0 means nothing is selected.
        for (int i = 0; i < row.items.size(); ++i)
            box->comboBox.addItem (row.items[i], i + 1);

        // The box is attached after its items exist, so the parameter's value can select one of
        // them.
        box->attachToParameter (*row.parameter);
    }

    // Only boxes marked as hinted report mouse entry to the editor.
    for (const auto& row : modeBoxTable)
        if (row.hinted)
            (this->*row.box)->addMouseListener (this, false);
}

void KestruneMorvekAudioProcessorEditor::createAttachments()
{
    for (const auto& row : sliderTable)
    {
        auto& slider = this->*row.slider;

        // Only the one row with an upper parameter gets the two-value attachment; every other
        // slider gets a single-parameter attachment.
        if (row.upperParameter != nullptr)
            filterRangeAttachment = std::make_unique<std::unique_ptr<juce::TwoValueSliderAttachment>> (
                std::make_unique<juce::TwoValueSliderAttachment> (valueTreeState, *row.parameter, *row.upperParameter, slider));
        else
            sliderAttachments.push_back (juce::makeSliderAttachment (valueTreeState, *row.parameter, slider));
    }

    for (const auto& row : stageSwitchTable)
        buttonAttachments.push_back (std::make_unique<juce::QBXSimpleImageButton::ButtonAttachment> (valueTreeState, *row.parameter,
                                                                                                     this->*row.button));

    // The power button's toggle is bound to paramPower.
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, paramPower,
                                                                                             powerButton);
}

void KestruneMorvekAudioProcessorEditor::addChildrenInOrder()
{
    // later children lie above earlier ones
    auto& view = mainContainer.viewContainer;

    // The tips overlay is added first and hidden, so it lies below everything added after it.
    view.addChildComponent (tipsOverlay);
    view.addAndMakeVisible (backgroundComponent);
    view.addAndMakeVisible (bottomBackgroundComponent);

    // These buttons, already placed in the view, are raised above the two backgrounds that were
    // just added.
    for (auto* c : std::initializer_list<juce::Component*> { &logoButton, &sizeButton })
        c->toFront (false);

    // Added hidden, because only its popup is ever used, opened from the size button.
    view.addChildComponent (guiSizeComboBox);
    menuButton.toFront (false);

    view.addAndMakeVisible (inputClipIndicator);
    view.addAndMakeVisible (outputClipIndicator);
    // The width slot's base goes under the sliders raised next, and it starts hidden until the
    // high-pass state is shown.
    view.addChildComponent (widthFrequencyBaseComponent);

    for (const auto& row : sliderTable)
        (this->*row.slider).toFront (false);

    for (const auto& row : stageSwitchTable)
        (this->*row.button).toFront (false);

    hintLabel.toFront (false);

    // The captions are raised in set-up order, so IN and OUT end up above the other captions.
    for (const auto index : captionSetUpOrder)
        captions[(size_t) index].toFront (false);

    // The lava, its glow and the meters are stacked above the captions.
    view.addAndMakeVisible (*lavaFilmstrip);
    view.addAndMakeVisible (lavaGlowComponent);
    view.addAndMakeVisible (*inputMeter);
    view.addAndMakeVisible (*outputMeter);

    for (const auto& row : modeBoxTable)
        view.addAndMakeVisible (*(this->*row.box));

    // The preset bar goes above the mode boxes, and the expand and power buttons go above the bar.
    view.addAndMakeVisible (presetBar);
    expandButton.toFront (false);
    powerButton.toFront (false);

    for (const auto& row : sectionTitleTable)
        view.addAndMakeVisible (this->*row.title);

    view.addAndMakeVisible (inputMeterLabels);
    view.addAndMakeVisible (outputMeterLabels);
    // The knob arcs are added last among the controls, so they lie above all of them.
    knobArcs.addTo (view);

    // the typed-entry editors the sliders moved into the view stay on top of the controls
    juce::Array<juce::Component*> valueEditors;

    // The editors are collected first and then raised, because raising one while looping would
    // change the child list that the loop is walking.
    for (auto* child : view.getChildren())
        if (dynamic_cast<juce::TextEditor*> (child) != nullptr)
            valueEditors.add (child);

    for (auto* valueEditor : valueEditors)
        valueEditor->toFront (false);
}

void KestruneMorvekAudioProcessorEditor::cacheStillPictures()
{
    // At "Small" and "Medium" every picture is resampled to the window's scale each time a
    // region is drawn, and the meters (and the lava) are drawn again on every tick with the
    // background under them. The background keeps its resampled pixels and is copied instead;
    // lying at the canvas origin it is copied whole pixels to whole pixels. (The filmstrips
    // and the glow keep theirs in the process's scaled copies.) Being opaque, it is kept
    // without an alpha channel and copied rather than blended, and nothing below it is drawn.
    // It is copied in tiles, only where a tick repaints.
    backgroundComponent.setCachedComponentImage (new QBX::TiledCachedImage (backgroundComponent));
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::paint (juce::Graphics& g)
{
    // the scaled content paints its own black wherever it lies; a tick's repaint need not
    // fill below it as well
    g.excludeClipRegion (mainContainer.getBoundsInParent());
    // Black covers only the area outside the scaled content.
    g.fillAll (juce::Colour (0xff000000));
}

void KestruneMorvekAudioProcessorEditor::resized()
{
    // The base class lays out first, and editorScale is read only after it has run.
    QBXAudioProcessorEditorBase::resized();

    const auto s = editorScale;
    // Example: menus use 20 px at the 1.0 size and 16 px at 0.8.
    defaultLookAndFeel->popupFontHeight = defaultMenuFontHeight * s;
    looks.linearSliderLookAndFeel->thumbMargin = 0;
    looks.linearSliderLookAndFeel->thumbOffsetY = 0;

    // Every bound is given in canvas units and scaled by setBoundsScaled.
    const auto place = [this] (juce::Component& c, const L::Box& box, int width, int height)
    {
        setBoundsScaled (c, (float) box.x, (float) box.y, (float) width, (float) height);
    };

    // sized by a control's image, by its look's filmstrip frame, or by the table
    const auto placeImage = [&place] (juce::QBXImageButton& b, const L::Box& box) { place (b, box, b.naturalWidth, b.naturalHeight); };
    // Sized by the picture's own pixels, like the backgrounds and the glow.
    const auto placePicture = [&place] (juce::ImageComponent& c, const L::Box& box)
    {
        place (c, box, c.getImage().getWidth(), c.getImage().getHeight());
    };
    // Sized by one frame of the component's filmstrip.
    const auto placeFrame = [&place] (juce::Component& c, const L::Box& box)
    {
        place (c, box, juce::getFilmstripFrameWidth (c), juce::getFilmstripFrameHeight (c));
    };
    // Sized by the box's own width and height from the layout table.
    const auto placeBox = [&place] (juce::Component& c, const L::Box& box) { place (c, box, box.width, box.height); };

    // the header
    placePicture (backgroundComponent, L::mainBackground);
    placePicture (bottomBackgroundComponent, L::extraPanelBackground);
    placeImage (expandButton, L::expandButton);
    placeImage (powerButton, L::powerButton);
    placeImage (sizeButton, L::sizeButton);
    placeBox (guiSizeComboBox, L::sizeList);
    placeImage (menuButton, L::menuButton);
    placeImage (logoButton, L::logoButton);
    placeBox (presetBar, L::presetBar);

    // the clip lights: their margins cover them whole, so they take no click
    for (auto* light : { &inputClipIndicator, &outputClipIndicator })
    {
        // The hold time and hit margins are set again on every layout, because the margins follow
        // the scale.
        light->holdTime = clipHoldMs;
        light->useHitMargins = true;
        light->hitMarginX = (int) (clipHitMargin * s);
        light->hitMarginY = (int) (clipHitMargin * s);
    }

    // The clip lights use their box's width and height from the table, not their image's size.
    place (inputClipIndicator, L::inputClipLight, L::inputClipLight.width, L::inputClipLight.height);
    place (outputClipIndicator, L::outputClipLight, L::outputClipLight.width, L::outputClipLight.height);

    // Truncates the scaled value: at a scale of 0.9, 15 units become (int) 13.5 = 13 px.
    const auto scaled = [s] (int units) { return (int) ((float) units * s); };

    // the faders' thumbs, and how far below each slider its value bubble opens
    for (const auto& row : sliderTable)
    {
        // Only the faders get a scaled thumb size.
        if (isFader (row.look))
        {
            auto& fader = this->*row.slider;
            fader.thumbWidth = scaled (L::sliderThumbWidth);
            fader.thumbHeight = scaled (L::sliderThumbHeight);
        }
    }

    // Each pair is a slider and the vertical offset, in canvas units, at which its value bubble
    // opens.
    const std::pair<juce::QBXSlider*, int> bubbleOffsets[] {
        { &boostFrequencySlider, L::frequencyFaderBubbleOffsetY }, { &widthFrequencySlider, L::frequencyFaderBubbleOffsetY },
        { &inputSlider, L::inOutKnobBubbleOffsetY }, { &outputSlider, L::inOutKnobBubbleOffsetY },
        { &filterRangeSlider, L::filterRangeBubbleOffsetY }, { &tiltSlider, L::tiltBubbleOffsetY }
    };

    for (const auto& [slider, offset] : bubbleOffsets)
        slider->popupOffset = { 0, scaled (offset) };

    // These settings belong to the shared looks, so every slider drawn with a look gets them.
    looks.twoValueSliderLookAndFeel->thumbOffsetY = scaled (L::sliderThumbOffsetY);
    looks.twoValueSliderLookAndFeel->trackExtension = s;
    looks.tiltLookAndFeel->thumbMargin = 0;
    looks.tiltLookAndFeel->thumbOffsetY = scaled (L::sliderThumbOffsetY);

    // The hint label shrinks from this font when a hint does not fit.
    hintLabel.setHintFont (juce::Font (hintFontHeight * s));

    // Captions marked small use 16 canvas units and the others use 18, both scaled.
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setFont (juce::Font ((captionTable[i].small ? smallCaptionFontHeight : captionFontHeight) * s));

    // the layout table
    for (const auto& row : stageSwitchTable)
        placeImage (this->*row.button, *row.box);

    for (const auto& row : sliderTable)
    {
        auto& slider = this->*row.slider;

        // The faders fill their box, while knobs and switches take their filmstrip frame's size at
        // the box's position.
        if (isFader (row.look))
            placeBox (slider, *row.box);
        else
            placeFrame (slider, *row.box);
    }

    for (const auto& row : modeBoxTable)
        placeBox (*(this->*row.box), *row.place);

    placePicture (widthFrequencyBaseComponent, L::widthFrequencySlot);
    placeFrame (*lavaFilmstrip, L::lavaFilmstrip);
    placePicture (lavaGlowComponent, L::lavaGlow);
    // The same frame-sized placement is used for each knob arc.
    knobArcs.placeEach (placeFrame);
    placeFrame (*inputMeter, L::inputMeter);
    placeFrame (*outputMeter, L::outputMeter);
    placeBox (hintLabel, L::hintLabel);

    for (size_t i = 0; i < captions.size(); ++i)
        placeBox (captions[i], *captionTable[i].box);

    for (const auto& row : sectionTitleTable)
        placeBox (this->*row.title, *row.box);

    placeBox (inputMeterLabels, L::inputMeterLabels);
    placeBox (outputMeterLabels, L::outputMeterLabels);
}

void KestruneMorvekAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Clicks from any button other than the expand button are ignored.
    if (button != &expandButton)
        return;

    // Example: expanding sets viewHeight to the expanded canvas height, and applyGuiSize lays out
    // again at the size currently selected in the list.
    expanded = ! expanded;
    mainContainer.baseWidth = L::canvasWidth;
    mainContainer.viewHeight = expanded ? L::expandedCanvasHeight : L::canvasHeight;
    applyGuiSize (guiSizeComboBox.getSelectedId());
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::onTimer()
{
    // The base class's tick runs first.
    QBXAudioProcessorEditorBase::onTimer();

    // a level that is no number counts as silence: the meter goes dark and the light stays off
    const auto finiteOrZero = [] (float v) { return std::isfinite (v) ? v : 0.0f; };
    const auto inputLevel = finiteOrZero (processor->getInputLevel());
    const auto outputLevel = finiteOrZero (processor->getOutputLevel());

    // The meter position is clamped to 0…1 whatever the conversion returns.
    inputMeter->setValue (juce::jlimit (0.0f, 1.0f, meterPositionForDecibels (inputLevel, 0.0f)));
    outputMeter->setValue (juce::jlimit (0.0f, 1.0f, meterPositionForDecibels (outputLevel, 0.0f)));

    // levelClips decides from the cleaned level; the light itself keeps showing for clipHoldMs.
    inputClipIndicator.setClipped (QBX::ClippingIndicatorComponent::levelClips (inputLevel), false);
    outputClipIndicator.setClipped (QBX::ClippingIndicatorComponent::levelClips (outputLevel), false);

    showLava (outputLevel);
    showChangesFromOtherThreads();
    // Done here because the bar's own timer was stopped in the constructor.
    presetBar.refreshPresetNameStyle();
    // Runs after all of this tick's values are set, so each strip repaints at most once per tick.
    refreshFilmstrips();
}

void KestruneMorvekAudioProcessorEditor::refreshFilmstrips()
{
    // each strip repaints here, and only where its shown frame changed
    for (auto* strip : { lavaFilmstrip.get(), inputMeter.get(), outputMeter.get() })
        strip->refresh();

    for (auto* arc : knobArcs.all())
        arc->refresh();
}

void KestruneMorvekAudioProcessorEditor::showLava (float outputLevel)
{
    // With animation off the still frame is shown and the lava does not advance.
    const auto frame = animationEnabled ? lava.step (outputLevel) : LavaAnimation::still;
    lavaFilmstrip->setValue (frame.strip);
    // The glow's opacity follows the frame, so it is redrawn over the strip under it.
    lavaGlowComponent.setOpacity (frame.glow);
}

void KestruneMorvekAudioProcessorEditor::showChangesFromOtherThreads()
{
    using Shows = MorvekParameterWatch::Shows;

    // the current values, not those of the change: a later change made here already showed
    if (parameterWatch.takeNote (Shows::knobArcs))
        knobArcs.showAll (processor->getMagnitudePercent());

    // This also runs when the change was left for later, so the slot and slider show the value the
    // parameter has now.
    if (parameterWatch.takeNote (Shows::widthHighPass))
        setWidthHighPassControlsVisible (MorvekParameterWatch::currentValue (valueTreeState, paramWidthUseHighPass) != 0.0f);
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float value)
{
    // When the watch says the change cannot be shown now, nothing happens here;
    // showChangesFromOtherThreads redraws from current values once takeNote reports that group.
    if (! parameterWatch.showNowOrNote (parameterID))
        return;

    switch (MorvekParameterWatch::showsOf (parameterID))
    {
        case MorvekParameterWatch::Shows::knobArcs:
            // Redraws only the arc for this parameter, with the processor's current magnitude.
            knobArcs.show (parameterID, value, processor->getMagnitudePercent());
            break;

        case MorvekParameterWatch::Shows::widthHighPass:
            setWidthHighPassControlsVisible (value != 0.0f);
            break;

        case MorvekParameterWatch::Shows::nothing:
            break;
    }
}

void KestruneMorvekAudioProcessorEditor::setWidthHighPassControlsVisible (bool visible)
{
    // The base slot and its slider are always shown or hidden together.
    widthFrequencyBaseComponent.setVisible (visible);
    widthFrequencySlider.setVisible (visible);
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::mouseEnter (const juce::MouseEvent& e)
{
    // A hint and every control that shows it.
    struct Hint
    {
        std::initializer_list<const juce::Component*> controls;
        const char* text;
    };

    // Mode boxes may be null before they are created, so the loop below skips null entries. The
    // first hint whose list holds the entered component wins.
    const Hint hints[] {
        { { &boostSlider, boostModeBox.get(), &boostFrequencySlider }, MorvekHints::boost },
        { { &inputSlider }, MorvekHints::input },
        { { &bodySlider }, MorvekHints::body },
        { { &outputSlider }, MorvekHints::output },
        { { &clipSlider, &clipModeSwitch }, MorvekHints::clip },
        { { &punchSlider }, MorvekHints::punch },
        { { &sizzleSlider }, MorvekHints::sizzle },
        { { &mixSlider }, MorvekHints::mix },
        { { &heatSlider, heatModeBox.get() }, MorvekHints::heat },
        { { &widthSlider }, MorvekHints::width },
        { { &widthFrequencySlider }, MorvekHints::widthFrequency },
        { { &eqLowShelfGainSlider, &eqMidPeakGainSlider, &eqHighShelfGainSlider }, MorvekHints::eqGain },
        { { &signalFlowSwitch }, MorvekHints::signalFlow },
        { { &polaritySwitch }, MorvekHints::polarity },
        { { &magnitudeSlider }, MorvekHints::magnitude },
        { { &filterRangeSlider }, MorvekHints::filterRange },
        { { &tiltSlider }, MorvekHints::tilt },
    };

    for (const auto& hint : hints)
        for (const auto* control : hint.controls)
            if (control != nullptr && control == e.eventComponent)
            {
                hintLabel.setText (hint.text, juce::dontSendNotification);
                // Entering a component with no hint changes nothing, so the line stays empty as
                // mouseExit left it.
                return;
            }
}

void KestruneMorvekAudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    // Leaving any listened component clears the hint.
    hintLabel.setText ({}, juce::dontSendNotification);
}

void KestruneMorvekAudioProcessorEditor::modifierKeysChanged (const juce::ModifierKeys& keys)
{
    juce::Component::modifierKeysChanged (keys);
    // Every change of modifier keys re-runs the swap with the new Shift state.
    updateModeButtons (keys.isShiftDown());
}

void KestruneMorvekAudioProcessorEditor::updateModeButtons (bool shiftDown)
{
    // a knob whose value is being typed stays in front of its box until the box closes:
    // Shift is let go (or pressed, for keys that need it) while typing; a knob being dragged
    // stays in front until the mouse goes up, so the value that changes is the one shown
    const auto held = [] (const juce::QBXSlider& s) { return s.valueEditor->isVisible() || s.getThumbBeingDragged() >= 0; };

    for (const auto& pair : eqPairs)
    {
        auto& gain = this->*pair.gain;
        auto& frequency = this->*pair.frequency;
        // Example: with Shift down and neither knob in use, the frequency knob is shown. With
        // Shift down while the gain knob is dragged, the gain knob stays. With Shift up while the
        // frequency knob's box is open, the frequency knob stays.
        const bool frequencyShown = held (frequency) || (shiftDown && ! held (gain));
        gain.setVisible (! frequencyShown);
        frequency.setVisible (frequencyShown);
    }
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::applySavedGuiSettings()
{
    const auto sizeId = pluginSettings.getGuiSize();
    auto gui = pluginSettings.state.getOrCreateChildWithName (pluginSettings.guiChildName, nullptr);
    // Animation is off and tips are on when the settings hold no value.
    const bool animation = gui.getProperty (StateKeys::enableAnimation, false);
    const bool showTips = gui.getProperty (StateKeys::showWelcomeScreen, true);

    // The toggle stores "don't show again", which is the opposite of showTips.
    tipsOverlay.dontShowAgainToggle.setToggleState (! showTips, juce::dontSendNotification);
    setAnimationEnabled (animation);
    // The saved size is selected in the list and then applied.
    guiSizeComboBox.setSelectedId (sizeId);
    applyGuiSize (sizeId);
}

void KestruneMorvekAudioProcessorEditor::setAnimationEnabled (bool on)
{
    animationEnabled = on;
    // Stored in the settings' GUI child; the file is written in the destructor.
    pluginSettings.state.getOrCreateChildWithName (pluginSettings.guiChildName, nullptr)
        .setProperty (StateKeys::enableAnimation, on, nullptr);
    // The menu is rebuilt with the new state.
    buildSettingsMenu();
}

void KestruneMorvekAudioProcessorEditor::buildSettingsMenu()
{
    // the menu shown is a copy: rebuilding this one from a choice is safe, and a choice never
    // arrives after the editor is gone
    juce::Component::SafePointer<KestruneMorvekAudioProcessorEditor> editor (this);

    // The first callback flips animation and the second opens the manual; both do nothing once the
    // editor is gone.
    settingsMenu = MorvekSettingsMenu::build (animationEnabled, getWrapperTypeName(),
                                              [editor]
                                              {
                                                  if (editor != nullptr)
                                                      editor->setAnimationEnabled (! editor->animationEnabled);
                                              },
                                              [editor]
                                              {
                                                  if (editor != nullptr)
                                                      editor->aboutComponent.openManual();
                                              });
}
