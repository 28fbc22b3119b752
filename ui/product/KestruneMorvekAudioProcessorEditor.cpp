#include "KestruneMorvekAudioProcessorEditor.h"

#include "BinaryData.h"
#include "MorvekEditorLayout.h"
#include "dsp/chain/MorvekAmountRule.h"
#include "resources/MorvekFilmstrips.h"
#include "processor/ParameterIDs.h"
#include "processor/ProductInfo.h"
#include "processor/StateKeys.h"
#include "ui/widgets/QBXImageLoader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace L = MorvekEditorLayout;

//==============================================================================
float meterPositionForDecibels (float level, float floorPosition)
{
    // the marks beside the meter, bottom to top: the floor first
    constexpr int floorMark = L::meterMarkCount - 1;
    constexpr float floorDecibels = L::meterMarkDecibels[floorMark];

    auto decibels = floorDecibels;

    if (std::isfinite (level) && level > 0.0f)
        decibels = juce::jmax (floorDecibels, 20.0f * std::log10 (level));

    decibels = juce::jmin (decibels, L::meterMarkDecibels[0]);

    if (decibels <= floorDecibels)
        return floorPosition;

    auto belowDecibels = floorDecibels, belowPosition = floorPosition;

    for (int mark = floorMark - 1; mark >= 0; --mark)
    {
        const auto aboveDecibels = L::meterMarkDecibels[mark], abovePosition = L::meterMarkPositions[mark];

        if (decibels <= aboveDecibels)
            return belowPosition + (abovePosition - belowPosition) * (decibels - belowDecibels)
                                     / (aboveDecibels - belowDecibels);

        belowDecibels = aboveDecibels;
        belowPosition = abovePosition;
    }

    return L::meterMarkPositions[0];
}

juce::String makeBuildId (const char* dateText, const char* timeText)
{
    static constexpr const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";

    char month[4] {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;

    if (dateText == nullptr || timeText == nullptr
        || std::sscanf (dateText, "%3s %d %d", month, &day, &year) != 3
        || std::sscanf (timeText, "%d:%d:%d", &hour, &minute, &second) != 3)
        return "0";

    const auto* found = std::strstr (months, month);

    if (found == nullptr || std::strlen (month) != 3)
        return "0";

    std::tm when {};
    when.tm_year = year - 1900;
    when.tm_mon = (int) (found - months) / 3;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;

    const auto seconds = std::mktime (&when);

    if (seconds == (std::time_t) -1)
        return "0";

    return juce::String::toHexString ((int) (juce::uint32) (seconds / 60));
}

//==============================================================================
namespace
{
    juce::Image embedded (const void* data, int size)
    {
        // the cache is keyed by the data's address: every editor of the process shares the pixels
        return juce::ImageCache::getFromMemory (data, size);
    }

    /** The value bubbles of the knobs and sliders: white outline, black fill at a fifth of full
        opacity, rounded corners. The two-value slider's look has the same fields as the
        filmstrip looks. */
    template <typename Look>
    void setBubbleStyle (Look& look)
    {
        look.bubbleOutlineColour = juce::Colour (0xffffffff);
        look.bubbleFillColour = juce::Colour (0xff000000);
        look.bubbleOpacity = 0.2f;
        look.bubbleOutlineThickness = 0.0f;
        look.bubbleCornerSize = 10;
    }

    constexpr float bubbleFontHeight = 15.0f;

    /** The linear sliders' looks name no strip, so the frame count they are made with has no
        effect; they are made with this one. */
    constexpr int thumbOnlyFrames = 60;

    /** Where each caption sits, and whether it takes the small font. */
    struct CaptionPlace
    {
        const L::Box* box;
        bool small;
    };

    const std::array<CaptionPlace, KestruneMorvekAudioProcessorEditor::captionCount> captionPlaces {{
        { &L::punchCaption, false }, { &L::boostCaption, false }, { &L::bodyCaption, false },
        { &L::heatCaption, false }, { &L::sizzleCaption, false }, { &L::widthCaption, false },
        { &L::clipCaption, false }, { &L::magnitudeCaption, false }, { &L::inCaption, false },
        { &L::outCaption, false }, { &L::highPassCaption, true }, { &L::softCaption, true },
        { &L::hardCaption, true }, { &L::frequencyCaption, false }, { &L::tiltCaption, false },
        { &L::lowCaption, false }, { &L::midCaption, false }, { &L::highCaption, false },
        { &L::mixCaption, false }, { &L::signalFlowCaption, false }, { &L::polarityCaption, true },
    }};

    /** The captions' set-up order, as indices into their declaration order. */
    constexpr int captionSetUpOrder[] { 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 8, 9 };

    constexpr float captionFontHeight = 18.0f;
    constexpr float smallCaptionFontHeight = 16.0f;
    constexpr float hintFontHeight = 20.0f;
    constexpr float defaultMenuFontHeight = 20.0f;
    constexpr float bubbleFrameworkTimeoutMs = 2000;
    constexpr int rangeDragSensitivity = 200;
}

const std::array<const char*, KestruneMorvekAudioProcessorEditor::captionCount> KestruneMorvekAudioProcessorEditor::captionTexts {
    "PUNCH", "BOOST", "BODY", "HEAT", "SIZZLE", "WIDTH", "CLIP", "MAGNITUDE", "IN", "OUT", "HP", "SOFT", "HARD",
    "FREQ", "TILT", "LOW", "MID", "HIGH", "MIX", "SIGNAL FLOW", "\xc3\x98"
};

const std::array<const juce::String*, KestruneMorvekAudioProcessorEditor::listenedParameterCount>
    KestruneMorvekAudioProcessorEditor::listenedParameters {
        &paramPunch, &paramBoost, &paramBody, &paramHeat, &paramSizzle, &paramWidth, &paramClip,
        &paramMagnitude, &paramHeatMode, &paramWidthUseHighPass
    };

//==============================================================================
KestruneMorvekAudioProcessorEditor::KestruneMorvekAudioProcessorEditor (KestruneMorvekAudioProcessor& p,
                                                                        juce::AudioProcessorValueTreeState& tree)
    : QBXAudioProcessorEditorBase (p, ProductInfo::makerName, ProductInfo::productName, ProductInfo::version,
                                   makeBuildId (__DATE__, __TIME__)),
      processor (&p),
      presetBar (&p.getPresetManager()),
      valueTreeState (tree),
      messageThread (juce::Thread::getCurrentThreadId())
{
    repaintOnTimer = false;
    useTransformScaling = true;
    addGuiSize ({ smallSizeId, "Small", 0.8f });
    addGuiSize ({ mediumSizeId, "Medium", 0.9f });
    addGuiSize ({ largeSizeId, "Large", 1.0f });
    midiLearnEnabled = false;

    for (const auto* id : listenedParameters)
        valueTreeState.addParameterListener (*id, this);

    mainContainer.baseWidth = L::canvasWidth;
    mainContainer.viewHeight = L::canvasHeight;
    mainContainer.topBar.setVisible (false);

    registerImages();
    createLookAndFeels();
    createControls();
    createKnobArcs();
    createAttachments();
    addChildrenInOrder();
    cacheStillPictures();

    aboutComponent.setManualPath (p.getName(), {}, {});

    setWidthHighPassControlsVisible (currentValue (paramWidthUseHighPass) != 0.0f);
    updateModeButtons (false);
    refreshAllArcs (processor->getMagnitudePercent());

    applySavedGuiSettings();
    defaultLookAndFeel->installAsDefault();
}

KestruneMorvekAudioProcessorEditor::~KestruneMorvekAudioProcessorEditor()
{
    for (const auto* id : listenedParameters)
        valueTreeState.removeParameterListener (*id, this);

    // written even when nothing changed; a file that cannot be written keeps what it held
    pluginSettings.write();
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::registerImages()
{
    auto* loader = juce::QBXImageLoader::getInstance();

    if (loader == nullptr)
        return;

    loader->addImage (bigKnobKey, BinaryData::knob_strip_big_png, BinaryData::knob_strip_big_pngSize);
    loader->addImage (smallKnobKey, BinaryData::knob_strip_small_png, BinaryData::knob_strip_small_pngSize);
    loader->addImage (inOutKnobKey, BinaryData::knob_strip_in_out_png, BinaryData::knob_strip_in_out_pngSize);
    loader->addImage (knobArcKey, BinaryData::big_knob_ring_png, BinaryData::big_knob_ring_pngSize);
    loader->addImage (widthKnobArcKey, BinaryData::width_knob_ring_png, BinaryData::width_knob_ring_pngSize);
    loader->addImage (lavaKey, BinaryData::lava_animation_strip_png, BinaryData::lava_animation_strip_pngSize);
    loader->addImage (meterKey, BinaryData::meter_strip_png, BinaryData::meter_strip_pngSize);
    loader->addImage (switchKey, BinaryData::switch_horizontal_strip_png, BinaryData::switch_horizontal_strip_pngSize);
    loader->addImage (verticalSwitchKey, BinaryData::switch_vertical_strip_png, BinaryData::switch_vertical_strip_pngSize);
}

void KestruneMorvekAudioProcessorEditor::createLookAndFeels()
{
    using juce::QBXLookAndFeel;
    const auto* thumb = BinaryData::slider_thumb_png;
    const auto thumbSize = BinaryData::slider_thumb_pngSize;

    namespace S = MorvekFilmstrips;

    defaultLookAndFeel = std::make_unique<KestruneMorvekDefaultLookAndFeel>();
    bigKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (bigKnobKey, S::bigKnob.frames, false);
    smallKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (smallKnobKey, S::smallKnob.frames, false);
    inOutKnobLookAndFeel = std::make_unique<QBXLookAndFeel> (inOutKnobKey, S::inOutKnob.frames, false);
    // "dummy" names no registered strip: a look with a thumb and no filmstrip
    linearSliderLookAndFeel = std::make_unique<QBXLookAndFeel> ("dummy", thumbOnlyFrames, false, thumb, thumbSize);
    tiltLookAndFeel = std::make_unique<TiltLookAndFeel> ("dummy", thumbOnlyFrames, false, thumb, thumbSize);
    tiltLookAndFeel->trackImage = embedded (BinaryData::big_horizontal_bar_png, BinaryData::big_horizontal_bar_pngSize);
    meterLookAndFeel = std::make_unique<QBXLookAndFeel> (meterKey, S::meter.frames, false);
    lavaLookAndFeel = std::make_unique<QBXLookAndFeel> (lavaKey, S::lava.frames, false);
    switchLookAndFeel = std::make_unique<QBXLookAndFeel> (switchKey, S::horizontalSwitch.frames, false);
    verticalSwitchLookAndFeel = std::make_unique<QBXLookAndFeel> (verticalSwitchKey, S::verticalSwitch.frames, true);
    twoValueSliderLookAndFeel = TwoValueSliderLookAndFeel::create (
        embedded (BinaryData::big_horizontal_bar_png, BinaryData::big_horizontal_bar_pngSize),
        embedded (BinaryData::slider_thumb_png, BinaryData::slider_thumb_pngSize));
    knobArcLookAndFeel = std::make_unique<QBXLookAndFeel> (knobArcKey, S::knobArc.frames, false);
    widthKnobArcLookAndFeel = std::make_unique<QBXLookAndFeel> (widthKnobArcKey, S::widthKnobArc.frames, false);
    plainLookAndFeel = std::make_unique<QBXLookAndFeel> ("", -1, false);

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
            look->setColour (id, defaultLookAndFeel->findColour (id));
    }

    setBubbleStyle (*twoValueSliderLookAndFeel);
}

void KestruneMorvekAudioProcessorEditor::createControls()
{
    backgroundImage = embedded (BinaryData::background_png, BinaryData::background_pngSize);
    backgroundComponent.setImage (backgroundImage);
    backgroundComponent.addMouseListener (this, false);

    bottomBackgroundComponent.setImage (embedded (BinaryData::bottom_background_png, BinaryData::bottom_background_pngSize));
    bottomBackgroundComponent.addMouseListener (this, false);

    widthFrequencyBaseComponent.setImage (embedded (BinaryData::width_frequency_slider_base_png,
                                                    BinaryData::width_frequency_slider_base_pngSize));
    widthFrequencyBaseComponent.setInterceptsMouseClicks (false, false);

    lavaGlowComponent.setImage (embedded (BinaryData::lava_glow_png, BinaryData::lava_glow_pngSize));
    lavaGlowComponent.setInterceptsMouseClicks (false, false);

    setUpButtons();
    setUpSliders();
    setUpTexts();

    // the lava and the meters
    lavaFilmstrip = std::make_unique<QBX::FilmstripComponent>();
    lavaFilmstrip->setLookAndFeel (lavaLookAndFeel.get());
    inputMeter = std::make_unique<QBX::FilmstripComponent>();
    outputMeter = std::make_unique<QBX::FilmstripComponent>();

    for (auto* meter : { inputMeter.get(), outputMeter.get() })
    {
        meter->setLookAndFeel (meterLookAndFeel.get());
        meter->smoothing = true;
        meter->riseCoefficient = meterRise;
        meter->fallCoefficient = meterFall;
    }

    for (auto* strip : { lavaFilmstrip.get(), inputMeter.get(), outputMeter.get() })
        strip->startTimer (animationIntervalMs);

    // the mode selectors, attached as they are made
    const auto makeModeBox = [this] (const juce::String& parameterID, juce::StringArray items)
    {
        auto box = std::make_unique<MorvekComboBox> (valueTreeState);

        for (int i = 0; i < items.size(); ++i)
            box->comboBox.addItem (items[i], i + 1);

        box->attachToParameter (parameterID);
        return box;
    };

    boostModeBox = makeModeBox (paramBoostMode, { "KICK 1", "KICK 2", "RESO", "SNARE" });
    heatModeBox = makeModeBox (paramHeatMode, { "BLAZE", "DEMON", "FLAME", "PYRO" });
    sizzleModeBox = makeModeBox (paramSizzleMode, { "GRIT", "CRUSH", "EXCITER" });
    boostModeBox->addMouseListener (this, false);
    heatModeBox->addMouseListener (this, false);
}

void KestruneMorvekAudioProcessorEditor::setUpButtons()
{
    auto& view = mainContainer.viewContainer;
    using juce::QBXSimpleImageButton;

    // header buttons
    const auto powerOff = embedded (BinaryData::knob_power_off_png, BinaryData::knob_power_off_pngSize);
    QBXSimpleImageButton::setUpCommon (powerButton, &view, powerOff, powerOff,
                                       embedded (BinaryData::knob_power_on_png, BinaryData::knob_power_on_pngSize));
    powerButton.setClickingTogglesState (true);

    const auto logoClick = embedded (BinaryData::kestrune_logo_click_png, BinaryData::kestrune_logo_click_pngSize);
    QBXSimpleImageButton::setUpCommon (logoButton, &view,
                                       embedded (BinaryData::kestrune_logo_idle_png, BinaryData::kestrune_logo_idle_pngSize),
                                       logoClick, logoClick);

    const auto resizeClick = embedded (BinaryData::icon_resize_click_png, BinaryData::icon_resize_click_pngSize);
    QBXSimpleImageButton::setUpCommon (sizeButton, &view,
                                       embedded (BinaryData::icon_resize_idle_png, BinaryData::icon_resize_idle_pngSize),
                                       resizeClick, resizeClick);

    const auto helpClick = embedded (BinaryData::icon_help_click_png, BinaryData::icon_help_click_pngSize);
    QBXSimpleImageButton::setUpCommon (menuButton, &view,
                                       embedded (BinaryData::icon_help_idle_png, BinaryData::icon_help_idle_pngSize),
                                       helpClick, helpClick);

    const auto arrowDown = embedded (BinaryData::bottom_arrow_down_idle_png, BinaryData::bottom_arrow_down_idle_pngSize);
    QBXSimpleImageButton::setUpCommon (expandButton, &view, arrowDown, arrowDown,
                                       embedded (BinaryData::bottom_arrow_up_idle_png, BinaryData::bottom_arrow_up_idle_pngSize));
    expandButton.setClickingTogglesState (true);
    expandButton.addListener (this);
    expandButton.addMouseListener (this, false);
    expandButton.setLookAndFeel (plainLookAndFeel.get());

    for (auto* button : { &logoButton, &sizeButton, &menuButton })
        button->setTriggeredOnMouseDown (true);

    logoButton.onClick = [this]
    {
        if (ProductInfo::makerWebsite[0] != 0 && openWebPage)
            openWebPage (juce::URL (ProductInfo::makerWebsite));
    };

    sizeButton.onClick = [this]
    {
        if (guiSizeComboBox.isPopupActive())
            guiSizeComboBox.hidePopup();
        else
            guiSizeComboBox.showPopup();
    };

    menuButton.onClick = [this]
    {
        settingsMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton));
    };

    // the size list is only ever opened by the size button, drawn in the default look
    guiSizeComboBox.setLookAndFeel (nullptr);

    // the clip lights never take a click: their hit margins leave no area
    const auto clipOn = embedded (BinaryData::clip_indicator_on_png, BinaryData::clip_indicator_on_pngSize);
    const auto clipOff = embedded (BinaryData::clip_indicator_off_png, BinaryData::clip_indicator_off_pngSize);
    inputClipIndicator.setImages (clipOn, clipOff);
    outputClipIndicator.setImages (clipOn, clipOff);

    // stage switches share the two decoded images
    auto stageOff = embedded (BinaryData::power_button_off_png, BinaryData::power_button_off_pngSize);
    auto stageOn = embedded (BinaryData::power_button_idle_png, BinaryData::power_button_idle_pngSize);

    for (auto* stage : { &punchSwitch, &boostSwitch, &bodySwitch, &heatSwitch, &sizzleSwitch, &widthSwitch,
                         &clipSwitch, &filterSwitch, &eqSwitch })
    {
        setUpImageButton (*stage, &view, stageOff, stageOff, stageOn);
        stage->setClickingTogglesState (true);
    }

    // the preset bar's buttons, in the order save, load, previous, next
    const auto setUpBarButton = [this] (juce::QBXImageButton& button, const char* idle, int idleSize,
                                        const char* hover, int hoverSize, const char* click, int clickSize)
    {
        QBXSimpleImageButton::setUpCommon (button, &presetBar, embedded (idle, idleSize), embedded (hover, hoverSize),
                                           embedded (click, clickSize));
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
    using Style = juce::Slider::SliderStyle;

    enum class Display { popup, bubble, none };

    const auto setUp = [this, &view] (juce::QBXSlider& slider, juce::LookAndFeel* look, Style style,
                                      const juce::String& suffix, Display display)
    {
        setUpSlider (slider, &view, look, style);
        slider.addMouseListener (this, false);
        slider.setTextValueSuffix (suffix);

        if (display != Display::popup)
            slider.setPopupDisplayEnabled (false, false, nullptr, (int) bubbleFrameworkTimeoutMs);

        if (display == Display::bubble)
        {
            slider.ownPopupEnabled = true;
            slider.ownPopupParent = &view;
        }
    };

    const auto rotary = Style::RotaryVerticalDrag;
    const auto linear = Style::LinearHorizontal;

    setUp (inputSlider, inOutKnobLookAndFeel.get(), rotary, " dB", Display::bubble);
    setUp (outputSlider, inOutKnobLookAndFeel.get(), rotary, " dB", Display::bubble);
    setUp (mixSlider, smallKnobLookAndFeel.get(), rotary, "%", Display::popup);

    setUp (filterRangeSlider, twoValueSliderLookAndFeel.get(), Style::TwoValueHorizontal, " Hz", Display::popup);
    filterRangeSlider.setSliderSnapsToMousePosition (false);
    filterRangeSlider.setDragSensitivity (rangeDragSensitivity);
    filterRangeSlider.typedEntryEnabled = false;

    setUp (tiltSlider, tiltLookAndFeel.get(), linear, {}, Display::bubble);
    tiltSlider.setSliderSnapsToMousePosition (false);
    tiltSlider.setDragSensitivity (rangeDragSensitivity);

    for (auto* eq : { &eqLowShelfGainSlider, &eqMidPeakGainSlider, &eqHighShelfGainSlider })
        setUp (*eq, smallKnobLookAndFeel.get(), rotary, " dB", Display::popup);

    for (auto* eq : { &eqLowShelfFrequencySlider, &eqMidPeakFrequencySlider, &eqHighShelfFrequencySlider })
        setUp (*eq, smallKnobLookAndFeel.get(), rotary, " Hz", Display::popup);

    // a knob kept in front for its typed value gives way to the Shift state once the box closes
    for (auto* eq : { &eqLowShelfGainSlider, &eqMidPeakGainSlider, &eqHighShelfGainSlider,
                      &eqLowShelfFrequencySlider, &eqMidPeakFrequencySlider, &eqHighShelfFrequencySlider })
        eq->onValueEditorClosed = [this] { updateModeButtons (juce::ModifierKeys::currentModifiers.isShiftDown()); };

    setUp (magnitudeSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);
    setUp (punchSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::bubble);
    setUp (boostSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);

    setUp (boostFrequencySlider, linearSliderLookAndFeel.get(), linear, " Hz", Display::bubble);
    boostFrequencySlider.setSliderSnapsToMousePosition (false);

    setUp (bodySlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);
    setUp (heatSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);
    setUp (sizzleSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);
    setUp (widthSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);

    setUp (widthFrequencySlider, linearSliderLookAndFeel.get(), linear, " Hz", Display::bubble);
    widthFrequencySlider.setSliderSnapsToMousePosition (false);

    setUp (clipSlider, bigKnobLookAndFeel.get(), rotary, "%", Display::popup);

    setUp (clipModeSwitch, switchLookAndFeel.get(), Style::RotaryHorizontalDrag, {}, Display::none);
    setUp (widthHighPassSwitch, switchLookAndFeel.get(), Style::RotaryHorizontalDrag, {}, Display::none);
    setUp (polaritySwitch, verticalSwitchLookAndFeel.get(), rotary, {}, Display::none);
    setUp (signalFlowSwitch, verticalSwitchLookAndFeel.get(), rotary, {}, Display::none);

    for (auto* stepped : { &clipModeSwitch, &widthHighPassSwitch, &polaritySwitch, &signalFlowSwitch })
        stepped->stepOnClick = true;
}

void KestruneMorvekAudioProcessorEditor::setUpTexts()
{
    auto& view = mainContainer.viewContainer;

    juce::setUpLabel (hintLabel, &view, {}, juce::Justification::centredTop);
    hintLabel.setMinimumHorizontalScale (1.0f);

    for (const auto index : captionSetUpOrder)
        juce::setUpLabel (captions[(size_t) index], &view, juce::String::fromUTF8 (captionTexts[(size_t) index]),
                          juce::Justification::topLeft);

    const std::pair<QBX::RotatedText*, const char*> titles[] { { &filterTitle, "FILTER" }, { &eqTitle, "EQ" },
                                                                { &mixTitle, "MIX" } };
    for (const auto& [title, text] : titles)
    {
        title->text = text;
        title->colour = juce::Colour (KestruneMorvekDefaultLookAndFeel::captionColour);
    }
}

void KestruneMorvekAudioProcessorEditor::createKnobArcs()
{
    for (auto* arc : knobArcs())
    {
        arc->setLookAndFeel (arc == &widthArc ? widthKnobArcLookAndFeel.get() : knobArcLookAndFeel.get());
        arc->value = 0.0f;
        arc->startTimer (animationIntervalMs);
        arc->setInterceptsMouseClicks (false, false);
    }
}

std::array<QBX::FilmstripComponent*, 8> KestruneMorvekAudioProcessorEditor::knobArcs() noexcept
{
    return { &punchArc, &boostArc, &bodyArc, &heatArc, &sizzleArc, &widthArc, &clipArc, &magnitudeArc };
}

void KestruneMorvekAudioProcessorEditor::createAttachments()
{
    const auto slider = [this] (const juce::String& id, juce::QBXSlider& s)
    {
        sliderAttachments.push_back (juce::makeSliderAttachment (valueTreeState, id, s));
    };

    const auto button = [this] (const juce::String& id, juce::QBXSimpleImageButton& b)
    {
        buttonAttachments.push_back (std::make_unique<juce::QBXSimpleImageButton::ButtonAttachment> (valueTreeState, id, b));
    };

    slider (paramIn, inputSlider);
    slider (paramOut, outputSlider);
    slider (paramMix, mixSlider);
    button (paramFilterBypass, filterSwitch);
    filterRangeAttachment = std::make_unique<std::unique_ptr<juce::TwoValueSliderAttachment>> (
        std::make_unique<juce::TwoValueSliderAttachment> (valueTreeState, paramFilterHpf, paramFilterLpf, filterRangeSlider));
    slider (paramFilterTilt, tiltSlider);
    button (paramEQBypass, eqSwitch);
    slider (paramEQLowShelfGain, eqLowShelfGainSlider);
    slider (paramEQLowMidPeakGain, eqMidPeakGainSlider);
    slider (paramEQHighShelfGain, eqHighShelfGainSlider);
    slider (paramEQLowShelfFreq, eqLowShelfFrequencySlider);
    slider (paramEQLowMidPeakFreq, eqMidPeakFrequencySlider);
    slider (paramEQHighShelfFreq, eqHighShelfFrequencySlider);
    slider (paramPunch, punchSlider);
    button (paramPunchBypass, punchSwitch);
    slider (paramInvertPolarity, polaritySwitch);
    slider (paramBoost, boostSlider);
    button (paramBoostBypass, boostSwitch);
    slider (paramBoostFrequency, boostFrequencySlider);
    slider (paramBody, bodySlider);
    button (paramBodyBypass, bodySwitch);
    slider (paramHeat, heatSlider);
    button (paramHeatBypass, heatSwitch);
    slider (paramSizzle, sizzleSlider);
    button (paramSizzleBypass, sizzleSwitch);
    slider (paramWidth, widthSlider);
    button (paramWidthBypass, widthSwitch);
    slider (paramWidthUseHighPass, widthHighPassSwitch);
    slider (paramWidthFrequency, widthFrequencySlider);
    slider (paramClip, clipSlider);
    button (paramClipBypass, clipSwitch);
    slider (paramClipMode, clipModeSwitch);
    slider (paramMagnitude, magnitudeSlider);
    slider (paramUseAlternateSignalPath, signalFlowSwitch);
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, paramPower,
                                                                                             powerButton);
}

void KestruneMorvekAudioProcessorEditor::addChildrenInOrder()
{
    // later children lie above earlier ones
    auto& view = mainContainer.viewContainer;

    view.addChildComponent (tipsOverlay);
    view.addAndMakeVisible (backgroundComponent);
    view.addAndMakeVisible (bottomBackgroundComponent);

    for (auto* c : std::initializer_list<juce::Component*> { &logoButton, &sizeButton })
        c->toFront (false);

    view.addChildComponent (guiSizeComboBox);
    menuButton.toFront (false);

    view.addAndMakeVisible (inputClipIndicator);
    view.addAndMakeVisible (outputClipIndicator);
    view.addChildComponent (widthFrequencyBaseComponent);

    for (auto* s : { &inputSlider, &outputSlider, &mixSlider, &filterRangeSlider, &tiltSlider, &eqLowShelfGainSlider,
                     &eqMidPeakGainSlider, &eqHighShelfGainSlider, &eqLowShelfFrequencySlider, &eqMidPeakFrequencySlider,
                     &eqHighShelfFrequencySlider, &magnitudeSlider, &punchSlider, &boostSlider, &boostFrequencySlider,
                     &bodySlider, &heatSlider, &sizzleSlider, &widthSlider, &widthFrequencySlider, &clipSlider,
                     &clipModeSwitch, &widthHighPassSwitch, &polaritySwitch, &signalFlowSwitch })
        s->toFront (false);

    for (auto* b : { &punchSwitch, &boostSwitch, &bodySwitch, &heatSwitch, &sizzleSwitch, &widthSwitch,
                     &clipSwitch, &filterSwitch, &eqSwitch })
        b->toFront (false);

    hintLabel.toFront (false);

    for (const auto index : captionSetUpOrder)
        captions[(size_t) index].toFront (false);

    view.addAndMakeVisible (*lavaFilmstrip);
    view.addAndMakeVisible (lavaGlowComponent);
    view.addAndMakeVisible (*inputMeter);
    view.addAndMakeVisible (*outputMeter);
    view.addAndMakeVisible (*boostModeBox);
    view.addAndMakeVisible (*heatModeBox);
    view.addAndMakeVisible (*sizzleModeBox);
    view.addAndMakeVisible (presetBar);
    expandButton.toFront (false);
    powerButton.toFront (false);
    view.addAndMakeVisible (filterTitle);
    view.addAndMakeVisible (eqTitle);
    view.addAndMakeVisible (mixTitle);
    view.addAndMakeVisible (inputMeterLabels);
    view.addAndMakeVisible (outputMeterLabels);

    for (auto* arc : { &punchArc, &boostArc, &bodyArc, &heatArc, &sizzleArc, &widthArc, &clipArc, &magnitudeArc })
        view.addAndMakeVisible (*arc);

    // the typed-entry editors the sliders moved into the view stay on top of the controls
    juce::Array<juce::Component*> valueEditors;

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
    // lying at the canvas origin it is copied whole pixels to whole pixels. Other pictures sit
    // at positions that scale to fractions of a pixel, where a kept copy is resampled again
    // and saves nothing.
    backgroundComponent.setBufferedToImage (true);
}

//==============================================================================
float KestruneMorvekAudioProcessorEditor::currentValue (const juce::String& parameterID) const
{
    if (auto* value = valueTreeState.getRawParameterValue (parameterID))
        return value->load (std::memory_order_relaxed);

    return 0.0f;
}

void KestruneMorvekAudioProcessorEditor::setWidthHighPassControlsVisible (bool visible)
{
    widthFrequencyBaseComponent.setVisible (visible);
    widthFrequencySlider.setVisible (visible);
}

void KestruneMorvekAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void KestruneMorvekAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button != &expandButton)
        return;

    expanded = ! expanded;
    mainContainer.baseWidth = L::canvasWidth;
    mainContainer.viewHeight = expanded ? L::expandedCanvasHeight : L::canvasHeight;
    applyGuiSize (guiSizeComboBox.getSelectedId());
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::resized()
{
    QBXAudioProcessorEditorBase::resized();

    const auto s = editorScale;
    defaultLookAndFeel->popupFontHeight = defaultMenuFontHeight * s;
    linearSliderLookAndFeel->thumbMargin = 0;
    linearSliderLookAndFeel->thumbOffsetY = 0;

    const auto place = [this] (juce::Component& c, const L::Box& box, int width, int height)
    {
        setBoundsScaled (c, (float) box.x, (float) box.y, (float) width, (float) height);
    };

    // sized by a control's image, by its look's filmstrip frame, or by the table
    const auto placeImage = [&place] (juce::QBXImageButton& b, const L::Box& box) { place (b, box, b.naturalWidth, b.naturalHeight); };
    const auto placePicture = [&place] (juce::ImageComponent& c, const L::Box& box)
    {
        place (c, box, c.getImage().getWidth(), c.getImage().getHeight());
    };
    const auto placeFrame = [&place] (juce::Component& c, const L::Box& box)
    {
        place (c, box, juce::getFilmstripFrameWidth (c), juce::getFilmstripFrameHeight (c));
    };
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
        light->holdTime = clipHoldTicks;
        light->useHitMargins = true;
        light->hitMarginX = (int) (clipHitMargin * s);
        light->hitMarginY = (int) (clipHitMargin * s);
    }

    place (inputClipIndicator, L::inputClipLight, L::inputClipLight.width, L::inputClipLight.height);
    place (outputClipIndicator, L::outputClipLight, L::outputClipLight.width, L::outputClipLight.height);

    // the frequency faders: the thumb size and bubble offset in pixels, a drag across the whole fader
    const auto scaled = [s] (int units) { return (int) ((float) units * s); };

    // the linear sliders' thumbs, and how far below each slider its value bubble opens
    for (auto* slider : { &boostFrequencySlider, &widthFrequencySlider, &filterRangeSlider, &tiltSlider })
    {
        slider->thumbWidth = scaled (L::sliderThumbWidth);
        slider->thumbHeight = scaled (L::sliderThumbHeight);
    }

    const std::pair<juce::QBXSlider*, int> bubbleOffsets[] {
        { &boostFrequencySlider, L::frequencyFaderBubbleOffsetY }, { &widthFrequencySlider, L::frequencyFaderBubbleOffsetY },
        { &inputSlider, L::inOutKnobBubbleOffsetY }, { &outputSlider, L::inOutKnobBubbleOffsetY },
        { &filterRangeSlider, L::filterRangeBubbleOffsetY }, { &tiltSlider, L::tiltBubbleOffsetY }
    };

    for (const auto& [slider, offset] : bubbleOffsets)
        slider->popupOffset = { 0, scaled (offset) };

    twoValueSliderLookAndFeel->thumbOffsetY = scaled (L::sliderThumbOffsetY);
    twoValueSliderLookAndFeel->trackExtension = s;
    tiltLookAndFeel->thumbMargin = 0;
    tiltLookAndFeel->thumbOffsetY = scaled (L::sliderThumbOffsetY);

    hintLabel.setHintFont (juce::Font (hintFontHeight * s));

    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setFont (juce::Font ((captionPlaces[i].small ? smallCaptionFontHeight : captionFontHeight) * s));

    // the layout table, in placing order
    placeImage (punchSwitch, L::punchSwitch);
    placeFrame (punchSlider, L::punchKnob);
    placeImage (boostSwitch, L::boostSwitch);
    placeFrame (boostSlider, L::boostKnob);
    placeBox (*boostModeBox, L::boostModeBox);
    placeBox (boostFrequencySlider, L::boostFrequencySlider);
    boostFrequencySlider.setDragSensitivity (boostFrequencySlider.getWidth());
    placeImage (bodySwitch, L::bodySwitch);
    placeFrame (bodySlider, L::bodyKnob);
    placeImage (heatSwitch, L::heatSwitch);
    placeFrame (heatSlider, L::heatKnob);
    placeBox (*heatModeBox, L::heatModeBox);
    placeImage (sizzleSwitch, L::sizzleSwitch);
    placeFrame (sizzleSlider, L::sizzleKnob);
    placeBox (*sizzleModeBox, L::sizzleModeBox);
    placeImage (widthSwitch, L::widthSwitch);
    placeFrame (widthSlider, L::widthKnob);
    placeFrame (widthHighPassSwitch, L::widthHighPassSwitch);
    placePicture (widthFrequencyBaseComponent, L::widthFrequencySlot);
    placeBox (widthFrequencySlider, L::widthFrequencySlider);
    widthFrequencySlider.setDragSensitivity (widthFrequencySlider.getWidth());
    placeImage (clipSwitch, L::clipSwitch);
    placeFrame (clipSlider, L::clipKnob);
    placeFrame (clipModeSwitch, L::clipModeSwitch);
    placeFrame (magnitudeSlider, L::magnitudeKnob);
    placeFrame (inputSlider, L::inputKnob);
    placeFrame (outputSlider, L::outputKnob);
    placeFrame (mixSlider, L::mixKnob);
    placeFrame (signalFlowSwitch, L::signalFlowSwitch);
    placeFrame (polaritySwitch, L::polaritySwitch);
    placeImage (filterSwitch, L::filterSwitch);
    placeBox (filterRangeSlider, L::filterRangeSlider);
    placeBox (tiltSlider, L::tiltSlider);
    placeImage (eqSwitch, L::eqSwitch);
    placeFrame (eqLowShelfGainSlider, L::eqLowShelfGainKnob);
    placeFrame (eqLowShelfFrequencySlider, L::eqLowShelfFrequencyKnob);
    placeFrame (eqMidPeakGainSlider, L::eqMidPeakGainKnob);
    placeFrame (eqMidPeakFrequencySlider, L::eqMidPeakFrequencyKnob);
    placeFrame (eqHighShelfGainSlider, L::eqHighShelfGainKnob);
    placeFrame (eqHighShelfFrequencySlider, L::eqHighShelfFrequencyKnob);
    placeFrame (*lavaFilmstrip, L::lavaFilmstrip);
    placePicture (lavaGlowComponent, L::lavaGlow);

    const std::pair<QBX::FilmstripComponent*, const L::Box*> arcs[] {
        { &punchArc, &L::punchArc }, { &boostArc, &L::boostArc }, { &bodyArc, &L::bodyArc },
        { &heatArc, &L::heatArc }, { &sizzleArc, &L::sizzleArc }, { &widthArc, &L::widthArc },
        { &clipArc, &L::clipArc }, { &magnitudeArc, &L::magnitudeArc }
    };
    for (const auto& [arc, box] : arcs)
        placeFrame (*arc, *box);

    placeFrame (*inputMeter, L::inputMeter);
    placeFrame (*outputMeter, L::outputMeter);
    placeBox (hintLabel, L::hintLabel);

    for (size_t i = 0; i < captions.size(); ++i)
        placeBox (captions[i], *captionPlaces[i].box);

    placeBox (filterTitle, L::filterTitle);
    placeBox (eqTitle, L::eqTitle);
    placeBox (mixTitle, L::mixTitle);
    placeBox (inputMeterLabels, L::inputMeterLabels);
    placeBox (outputMeterLabels, L::outputMeterLabels);
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::mouseEnter (const juce::MouseEvent& e)
{
    struct Hint
    {
        std::initializer_list<const juce::Component*> controls;
        const char* text;
    };

    const Hint hints[] {
        { { &boostSlider, boostModeBox.get(), &boostFrequencySlider }, "4 modes to boost the low end of your sound" },
        { { &inputSlider }, "Input gain of the signal" },
        { { &bodySlider }, "Compress your sound to bring out the sustain and make your sound fuller" },
        { { &outputSlider }, "Output gain of the signal" },
        { { &clipSlider, &clipModeSwitch }, "Boosts your signal into a hard or soft clipper" },
        { { &punchSlider }, "Increase to give your sound a punchier attack." },
        { { &sizzleSlider }, "3 modes to color the high frequencies of your drums" },
        { { &mixSlider }, "Controls the dry/wet" },
        { { &heatSlider, heatModeBox.get() }, "4 saturation modes to add warmth and harmonics to your sound" },
        { { &widthSlider }, "Below 50%, stereo width of your signal is reduced. Above 50%, the stereo width is increased" },
        { { &widthFrequencySlider }, "Highpasses only the widened signal to your desired frequency" },
        { { &eqLowShelfGainSlider, &eqMidPeakGainSlider, &eqHighShelfGainSlider }, "Tip: hold shift to adjust EQ frequency" },
        { { &signalFlowSwitch }, "Switches the order of the signal flow" },
        { { &polaritySwitch }, "Inverts the polarity of the signal" },
        { { &magnitudeSlider }, "Increases or decreases every parameter simultaneously" },
        { { &filterRangeSlider }, "Filters out high and low frequencies" },
        { { &tiltSlider }, "Tilts the frequencies of the signal by boosting the highs and cutting the lows, or vice versa" },
    };

    for (const auto& hint : hints)
        for (const auto* control : hint.controls)
            if (control != nullptr && control == e.eventComponent)
            {
                hintLabel.setText (hint.text, juce::dontSendNotification);
                return;
            }
}

void KestruneMorvekAudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    hintLabel.setText ({}, juce::dontSendNotification);
}

void KestruneMorvekAudioProcessorEditor::modifierKeysChanged (const juce::ModifierKeys& keys)
{
    juce::Component::modifierKeysChanged (keys);
    updateModeButtons (keys.isShiftDown());
}

void KestruneMorvekAudioProcessorEditor::updateModeButtons (bool shiftDown)
{
    const std::pair<juce::QBXSlider*, juce::QBXSlider*> pairs[] {
        { &eqLowShelfGainSlider, &eqLowShelfFrequencySlider },
        { &eqHighShelfGainSlider, &eqHighShelfFrequencySlider },
        { &eqMidPeakGainSlider, &eqMidPeakFrequencySlider },
    };

    // a knob whose value is being typed stays in front of its box until the box closes:
    // Shift is let go (or pressed, for keys that need it) while typing
    const auto typing = [] (const juce::QBXSlider& s) { return s.valueEditor->isVisible(); };

    for (auto [gain, frequency] : pairs)
    {
        const bool frequencyShown = typing (*frequency) || (shiftDown && ! typing (*gain));
        gain->setVisible (! frequencyShown);
        frequency->setVisible (frequencyShown);
    }
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::onTimer()
{
    QBXAudioProcessorEditorBase::onTimer();

    // a level that is no number counts as silence: the meter goes dark and the light stays off
    const auto finiteOrZero = [] (float v) { return std::isfinite (v) ? v : 0.0f; };
    const auto inputLevel = finiteOrZero (processor->getInputLevel());
    const auto outputLevel = finiteOrZero (processor->getOutputLevel());

    inputMeter->setValue (juce::jlimit (0.0f, 1.0f, meterPositionForDecibels (inputLevel, 0.0f)));
    outputMeter->setValue (juce::jlimit (0.0f, 1.0f, meterPositionForDecibels (outputLevel, 0.0f)));

    inputClipIndicator.setClipped (QBX::ClippingIndicatorComponent::levelClips (inputLevel), false);
    outputClipIndicator.setClipped (QBX::ClippingIndicatorComponent::levelClips (outputLevel), false);

    if (animationEnabled)
    {
        stepAnimation();
    }
    else
    {
        lavaFilmstrip->setValue (1.0f);
        lavaGlowComponent.setAlpha (1.0f);
    }

    applyChangesFromOtherThreads();
}

void KestruneMorvekAudioProcessorEditor::stepAnimation()
{
    constexpr float pi = 3.1415927f;
    const auto outputLevel = std::isfinite (processor->getOutputLevel()) ? juce::jmax (0.0f, processor->getOutputLevel()) : 0.0f;

    // quick just past the middle of each half cycle, slow elsewhere
    const auto step = (animationPhase > pi / 2.0f && animationPhase <= 2.0f) ? 0.2f : 0.05f;
    animationPhase = std::fmod (animationPhase + step, pi);
    const auto pulse = std::abs (std::sin (animationPhase)) * 0.3f;

    const auto target = std::pow (outputLevel, 0.25f);
    const auto c = glowLevel > target ? 0.08f : 0.4f;
    glowLevel = (float) ((1.0 - (double) c) * (double) glowLevel + (double) (c * target));
    lavaFilmstrip->setValue (juce::jlimit (0.0f, 1.0f, glowLevel + pulse));

    const auto target2 = std::sqrt (outputLevel);
    const auto c2 = glowAlpha > target2 ? 0.04f : 0.4f;
    glowAlpha = juce::jlimit (0.0f, 1.0f, (float) ((1.0 - (double) c2) * (double) glowAlpha + (double) (c2 * target2)));
    lavaGlowComponent.setAlpha (glowAlpha);
}

//==============================================================================
float KestruneMorvekAudioProcessorEditor::stageArcValue (float amount, float magnitude) noexcept
{
    return MorvekAmountRule::scaled (amount, magnitude / 100.0f) / 100.0f;
}

float KestruneMorvekAudioProcessorEditor::widthArcValue (float width, float magnitude) noexcept
{
    auto b = (1.0f - magnitude / 100.0f) * (50.0f - width);
    b = width < 50.0f ? juce::jmin (b, 50.0f) : juce::jmax (b, -50.0f);
    return b / 100.0f + width / 100.0f;
}

void KestruneMorvekAudioProcessorEditor::refreshAllArcs (float magnitude)
{
    const std::pair<QBX::FilmstripComponent*, const juce::String*> stages[] {
        { &punchArc, &paramPunch }, { &boostArc, &paramBoost }, { &bodyArc, &paramBody }, { &heatArc, &paramHeat },
        { &sizzleArc, &paramSizzle }, { &clipArc, &paramClip }
    };

    for (const auto& [arc, id] : stages)
        arc->setValue (stageArcValue (currentValue (*id), magnitude));

    widthArc.setValue (widthArcValue (currentValue (paramWidth), magnitude));
    magnitudeArc.setValue (magnitude / 100.0f);
}

void KestruneMorvekAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float value)
{
    const bool onMessageThread = juce::Thread::getCurrentThreadId() == messageThread;

    const auto isStage = parameterID == paramPunch || parameterID == paramBoost || parameterID == paramBody
                      || parameterID == paramHeat || parameterID == paramSizzle || parameterID == paramWidth
                      || parameterID == paramClip || parameterID == paramMagnitude;

    if (! onMessageThread)
    {
        // components are the message thread's: leave the work for its next tick
        if (isStage)
            arcsNeedRefresh.store (true);
        else if (parameterID == paramWidthUseHighPass)
            highPassNeedsUpdate.store (true);

        return;
    }

    const auto magnitude = processor->getMagnitudePercent();

    if (parameterID == paramPunch)           punchArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramBoost)      boostArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramBody)       bodyArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramHeat)       heatArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramSizzle)     sizzleArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramWidth)      widthArc.setValue (widthArcValue (value, magnitude));
    else if (parameterID == paramClip)       clipArc.setValue (stageArcValue (value, magnitude));
    else if (parameterID == paramMagnitude)  refreshAllArcs (value);
    else if (parameterID == paramHeatMode)   {}
    else if (parameterID == paramWidthUseHighPass) setWidthHighPassControlsVisible (value != 0.0f);
}

void KestruneMorvekAudioProcessorEditor::applyChangesFromOtherThreads()
{
    // the current values, not those of the change: a later change made here already showed
    if (arcsNeedRefresh.exchange (false))
        refreshAllArcs (processor->getMagnitudePercent());

    if (highPassNeedsUpdate.exchange (false))
        setWidthHighPassControlsVisible (currentValue (paramWidthUseHighPass) != 0.0f);
}

//==============================================================================
void KestruneMorvekAudioProcessorEditor::applySavedGuiSettings()
{
    const auto sizeId = pluginSettings.getGuiSize();
    auto gui = pluginSettings.state.getOrCreateChildWithName (pluginSettings.guiChildName, nullptr);
    const bool animation = gui.getProperty (StateKeys::enableAnimation, false);
    const bool showTips = gui.getProperty (StateKeys::showWelcomeScreen, true);

    tipsOverlay.dontShowAgainToggle.setToggleState (! showTips, juce::dontSendNotification);
    setAnimationEnabled (animation);
    guiSizeComboBox.setSelectedId (sizeId);
    applyGuiSize (sizeId);
}

void KestruneMorvekAudioProcessorEditor::setAnimationEnabled (bool on)
{
    animationEnabled = on;
    pluginSettings.state.getOrCreateChildWithName (pluginSettings.guiChildName, nullptr)
        .setProperty (StateKeys::enableAnimation, on, nullptr);
    buildSettingsMenu();
}

void KestruneMorvekAudioProcessorEditor::buildSettingsMenu()
{
    settingsMenu.clear();

    // the menu shown is a copy: rebuilding this one from a choice is safe, and a choice never
    // arrives after the editor is gone
    juce::Component::SafePointer<KestruneMorvekAudioProcessorEditor> editor (this);

    juce::PopupMenu::Item animation ("Enable animation");
    animation.itemID = enableAnimationItemId;
    animation.isTicked = animationEnabled;
    animation.action = [editor]
    {
        if (editor != nullptr)
            editor->setAnimationEnabled (! editor->animationEnabled);
    };
    settingsMenu.addItem (animation);

    juce::PopupMenu::Item manual ("Open manual");
    manual.itemID = openManualItemId;
    manual.action = [editor]
    {
        if (editor != nullptr)
            editor->aboutComponent.openManual();
    };
    settingsMenu.addItem (manual);

    settingsMenu.addSeparator();

    juce::PopupMenu::Item info (getWrapperTypeName() + " 64-bit v" + ProductInfo::version);
    info.itemID = infoItemId;
    info.isEnabled = false;
    info.isTicked = false;
    info.colour = juce::Colour (infoItemColour);
    settingsMenu.addItem (info);
}
