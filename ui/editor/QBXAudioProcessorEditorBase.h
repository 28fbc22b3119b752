#pragma once

#include "AboutComponent.h"
#include "EditorTick.h"
#include "HoverTooltips.h"
#include "InputCalibrationComponent.h"
#include "QBXEditorContainers.h"
#include "QBXEditorMenu.h"
#include "QBXMidiLearnComponent.h"
#include "QBXMidiMappingsComponent.h"
#include "QBXTempoBoxComponent.h"
#include "WindowEventsAlreadyRead.h"
#include "ui/presets/PresetMenuComponent.h"
#include "processor/models/PluginSettings.h"
#include "ui/lookandfeel/PopupMenuLookAndFeel.h"
#include "ui/widgets/BubbleMessageComponent.h"
#include "ui/widgets/ContextualHelpManager.h"
#include "ui/widgets/QBXImageButton.h"
#include "ui/widgets/QBXSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

class QBXAudioProcessorBase;

/** A window size an editor offers: id 0 or an empty name keeps it out of the size chooser. */
struct GuiSize
{
    int id = 0;
    juce::String name;
    float scale = 0.0f;
};

/** The two control set-ups of the editor, offered as callbacks to panels that build controls
    without knowing the editor; they call the editor's setUpSlider and setUpImageButton. */
struct ControlSetUpCallbacks
{
    std::function<void (juce::QBXSlider&, juce::Component*, juce::LookAndFeel*, juce::Slider::SliderStyle)> onSetUpSlider;
    std::function<void (juce::QBXSimpleImageButton&, juce::Component*, juce::Image&, juce::Image&, juce::Image&)> onSetUpImageButton;
};

/** The in-house editor shell that a product's editor derives from: the scalable content tree
    (main container with top bar, view and bottom bar), the window sizes and their chooser, the
    editor settings read when it opens, the hint bubble that controls report their hints to, a
    tooltip window and a 33 ms tick. It also owns the panels of the processor's optional
    features: the generic preset bar, the MIDI mapping view, the MIDI-learn panel (shown while
    the processor waits for a MIDI learn), the tempo box, the calibration overlay and the
    editor menu; none of
    them shows unless a derived editor shows it. The processor must be a QBXAudioProcessorBase.

    A derived editor sets mainContainer's baseWidth and heights, registers its sizes with
    addGuiSize and applies one with applyGuiSize; the base never sizes itself before that.
    It sets its controls up with setUpSlider and setUpImageButton, and writes pluginSettings
    back (pluginSettings.write()) when it closes.

    Everything here runs on the message thread. The processor's editor-visible flag, the only
    processor field the base writes, is a message-thread field too. */
class QBXAudioProcessorEditorBase : public juce::AudioProcessorEditor,
                                    public juce::Button::Listener,
                                    public juce::ContextualHelpManager,
                                    public juce::InputCalibrationListener,
                                    public juce::QBXTempoBoxComponent::TempoListener
{
public:
    /** The strings go to the about box; the base keeps none of them. */
    QBXAudioProcessorEditorBase (juce::AudioProcessor& processor, const juce::String& makerName,
                                 const juce::String& productName, const juce::String& versionText,
                                 const juce::String& buildId);
    ~QBXAudioProcessorEditorBase() override;

    //==============================================================================
    /** A double click calls controlShortcutClicked (a triple click does not). */
    void mouseDown (const juce::MouseEvent& e) override;

    /** A release with Ctrl (the command key) held calls controlShortcutClicked. */
    void mouseUp (const juce::MouseEvent& e) override;

    /** Tells the processor whether the editor is showing. */
    void visibilityChanged() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The processor's index of the parameter bound to a control, -1 for anything else. */
    int getControlParameterIndex (juce::Component& component) override;

    //==============================================================================
    /** Runs every timerIntervalMs: repaints the whole editor while repaintOnTimer is set. */
    virtual void onTimer();

    /** A control was double-clicked or Ctrl-clicked; nothing happens in the base. */
    virtual void controlShortcutClicked (juce::Component* component);

    /** The toolkit's common slider set-up, then: the reset click of the plug-in format (Alt in
        the AAX build, Ctrl otherwise), the parameter menu while midiLearnEnabled, and its
        "MIDI learn..." item arming the processor's MIDI learn. */
    virtual void setUpSlider (juce::QBXSlider& slider, juce::Component* parent, juce::LookAndFeel* lookAndFeel,
                              juce::Slider::SliderStyle style);

    /** Scales the content and resizes the editor to the scaled canvas. With transform scaling
        the content keeps scale 1 and is drawn through a transform; otherwise the scale is
        pushed down the panel tree, and a scale the editor already has changes nothing unless
        forced. A scale that is not a positive number is refused: the window never collapses. */
    virtual void setEditorScale (float newScale, bool force);

    /** The toolkit's image-button set-up with the three images, the parameter menu as for
        sliders, and this editor as the button's help manager, so its hint shows in the bubble. */
    void setUpImageButton (juce::QBXSimpleImageButton& button, juce::Component* parent,
                           juce::Image& normal, juce::Image& over, juce::Image& down);

    //==============================================================================
    /** Registers a window size (replacing one with the same id); a size with an id and a name
        also becomes an item of the size chooser. */
    void addGuiSize (const GuiSize& size);

    /** Applies a registered size and records its id in the settings. An id that no usable size
        has (an old or hand-edited settings file) applies defaultGuiSize instead and records
        that, so an unusable id is never written back. */
    void applyGuiSize (int sizeId);

    /** The registered size with this id, when its scale is usable. */
    std::optional<GuiSize> findGuiSize (int sizeId) const;

    /** Places a child at the rectangle times editorScale, edges moved outwards to whole pixels. */
    void setBoundsScaled (juce::Component& child, float x, float y, float w, float h);

    /** Gives a child the size w x h times editorScale at the origin, each rounded to the
        nearest pixel (halves to even). */
    void setSizeScaled (juce::Component& child, int w, int h);

    /** The name of the plug-in format the processor runs in ("VST3", "AAX", ...). */
    juce::String getWrapperTypeName() const;

    /** Shows a control's hint in the bubble beside it (a slider's adjusted hit area moves the
        area's top and right edges); an empty hint shows nothing. */
    void showContextualHelp (juce::Component& source, const juce::String& text) override;

    /** The calibration overlay's Cancel: tells the processor. */
    void inputCalibrationCancelled() override;

    /** The tempo box's changes: tells the processor. */
    void tempoChanged (float newTempo) override;

    /** Shows in the MIDI-learn panel what the processor learned (the message kind, its
        number and, for a note, its name), while the panel is showing. */
    void updateMidiLearnPanel();

    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}

    /** The processor as the in-house base, or null for any other processor. */
    QBXAudioProcessorBase* getProcessorBase() const;

private:
    /** What the parameter menus of the controls do with "MIDI learn...". */
    void offerMidiLearn (ParameterContextMenu& menu);

public:

    static constexpr int timerIntervalMs = 33;
    static constexpr int tooltipDelayMs = 100;
    static constexpr int defaultGuiSize = PluginSettings::defaultGuiSize;
    static constexpr float hintTextHeightRatio = 0.015f;   // of the content's width
    static constexpr float popupFontHeightAtScale1 = 25.0f;

    //==============================================================================
    // Members in construction order. The panels that connect the editor to the processor's
    // optional features (generic preset bar, MIDI mapping and learn views, tempo box, editor
    // menu, calibration overlay) and their listener bases join this list where marked, as
    // their classes are built.
    std::unique_ptr<ControlSetUpCallbacks> setUpCallbacks;
    QBXMainContainerComponent mainContainer;
    juce::PresetMenuComponent presetBar;
    juce::AboutComponent aboutComponent;
    juce::QBXMidiMappingsComponent midiMappingsComponent;
    juce::QBXMidiLearnComponent midiLearnComponent;
    juce::QBXTempoBoxComponent tempoBox;
    PluginSettings pluginSettings { PluginSettings::getDefaultSettingsFile() };
    bool repaintOnTimer = true;
    bool useTransformScaling = false;
    bool showPresetsMenuSection = true;
    juce::ComboBox guiSizeComboBox;
    std::unique_ptr<juce::PopupMenu> editorMenu;
    juce::QBXEditorMenu editorMenuCommands;   // what editorMenu's items do
    juce::InputCalibrationComponent inputCalibrationComponent;
    juce::HashMap<int, GuiSize> guiSizes;
    QBX::PopupMenuLookAndFeel popupMenuLookAndFeel;   // the editor menu's and the size chooser's
    QBX::BubbleMessageComponent hintBubble;
    float editorScale = -1.0f;   // no scale applied yet
    bool midiLearnEnabled = false;
    /** The tooltips of the editor's controls, from a tooltip window that is there only while
        the mouse is over a control with a tip. */
    QBX::HoverTooltips tooltipWindow { *this, tooltipDelayMs };

    /** Calls onTimer every timerIntervalMs, on the window's display refresh while there is one. */
    EditorTick tick { *this, timerIntervalMs, [this] { onTimer(); } };

    /** A click on one of the editor's pop-up menus is handled within a refresh even when the
        window system's connection has nothing left to read. */
    juce::VBlankAttachment windowEvents { this, [] { QBX::handleWindowEventsAlreadyRead(); } };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXAudioProcessorEditorBase)
};
