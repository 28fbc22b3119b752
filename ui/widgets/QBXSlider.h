#pragma once

#include "HintClient.h"
#include "ContextualHelpManager.h"
#include "KeyboardKeeper.h"
#include "ParameterContextMenu.h"
#include "QBXParametrizable.h"
#include "ValueBubble.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

namespace juce
{

/** The toolkit's knob and fader, bound to one plug-in parameter: fine dragging with Shift, a
    modifier-click back to the parameter's default (Ctrl, or Alt in the AAX build), click-to-step
    for stepped controls, typed entry on double-click, value bubbles, two special values with
    texts of their own, thumb picking for two-value sliders and a right-click parameter menu.

    Only the left button changes a value: any other press (and the drag and release that
    follow it) changes nothing and opens no change gesture; the right one opens the
    parameter menu where it is enabled.

    Knobs, and faders and two-value sliders that do not snap to the mouse, move by the
    pointer's travel from where the press found them: a click alone changes nothing, and
    pressing or releasing Shift mid-drag changes the speed from the value reached on. Past
    either end of the range the pointer's further travel is not kept, so the value moves
    back as soon as the pointer does. A fader whose look-and-feel says how far its thumb
    travels (QBX::ThumbTravel) moves at that speed, keeping the thumb under the pointer.

    Every value change that a person makes reaches the parameter inside one begin/end change
    gesture. Message thread only: parameter changes go through JUCE's slider attachment.

    The typed-entry box, once a double-click has opened it, keeps the keyboard (QBX::KeyboardKeeper)
    until Return (the value is set), Escape or a press anywhere outside it (nothing changes)
    closes it, or the keyboard goes to another window of the plug-in. The window losing the
    keyboard to another program leaves the box open for when it comes back. One box is open
    at a time, and none is left behind showing an old value. */
class QBXSlider : public Slider,
                  public TextEditor::Listener,
                  public FocusChangeListener,
                  public QBXParametrizable,
                  public QBX::SettableHintClient
{
public:
    class PopupDisplayComponent;
    class SliderAttachment;   // ui/attachments/QBXSliderAttachment.h

    QBXSlider();
    ~QBXSlider() override;

    /** The set-up every slider of an editor gets: added visible to the parent in the style,
        JUCE's value bubble on for dragging and hovering, no text box, the look-and-feel, and
        the typed-entry editor moved into the parent. */
    static void setUpCommon (QBXSlider& slider, Component* parent, LookAndFeel* lookAndFeel,
                             SliderStyle style);

    /** Whether the reset-to-default click is Alt (true) or Ctrl (false) for the plug-in format
        a processor runs in: Alt in the AAX build, whose hosts keep Ctrl-click for themselves. */
    static bool resetsWithAlt (AudioProcessor::WrapperType wrapperType) noexcept;

    //==============================================================================
    void mouseMove (const MouseEvent&) override;
    void mouseExit (const MouseEvent&) override;
    void mouseDown (const MouseEvent&) override;
    void mouseDrag (const MouseEvent&) override;
    void mouseUp (const MouseEvent&) override;
    void mouseDoubleClick (const MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void modifierKeysChanged (const ModifierKeys&) override;

    void valueChanged() override;
    double getValueFromText (const String& text) override;
    String getTextFromValue (double value) override;

    /** The value a confirmed text of the typed entry stands for; a "k" or "K" after the
        number means thousands ("2.5k" is 2500). */
    double valueOfTypedText (const String& text);

    void textEditorReturnKeyPressed (TextEditor&) override;
    void textEditorEscapeKeyPressed (TextEditor&) override;
    void textEditorFocusLost (TextEditor&) override;
    void globalFocusChanged (Component*) override;

    RangedAudioParameter* getParameter() override;
    void setParameter (RangedAudioParameter* newParameter) override;

    /** Which thumb of a two-value slider a press at this point takes: 1 the minimum, 2 the
        maximum (also when halfway between); 0 for other styles. */
    int pickThumb (Point<float> position);

    /** The drag speed without Shift, in pixels of pointer travel for the whole range. It holds
        for every drag from now on (Shift still drags at fineDragSensitivity); a drag under way
        carries on at the new speed from the value it has reached. A fader whose look says how
        far its thumb travels moves at that distance instead. */
    void setDragSensitivity (int pixelsForFullRange);

    /** The width the typed-entry box needs to show the longest value text of this slider in
        its font, whole and unscrolled (never less than valueEditorWidth). */
    int valueEditorWidthForTexts();

    /** The slider's own value bubble (ownPopupEnabled): made, refreshed and removed. */
    void createOwnPopup();
    void updateOwnPopup();
    void destroyOwnPopup();
    PopupDisplayComponent* getOwnPopup() const noexcept  { return ownPopup.get(); }

    //==============================================================================
    RangedAudioParameter* parameter = nullptr;
    bool resetWithAlt = false;
    bool stepOnClick = false;
    bool useHitMargins = false;
    int hitLeft = 0, hitRight = 0, hitTop = 0, hitBottom = 0;
    int initialDragSensitivity = 100;      // pixels for the full range
    int fineDragSensitivity = 1000;        // while Shift is held
    float normalDragSensitivity = 100.0f;
    std::unique_ptr<TextEditor> valueEditor;
    bool typedEntryEnabled = true;
    ContextualHelpManager* helpManager = nullptr;
    int popupPlacement = BubbleComponent::above;
    int thumbWidth = -1;                   // -1: the thumb image's own size
    int thumbHeight = -1;
    bool contextMenuEnabled = false;
    ParameterContextMenu contextMenu { this };
    Point<int> popupOffset;
    bool doubleClickResets = false;
    bool ownPopupEnabled = false;
    std::unique_ptr<PopupDisplayComponent> ownPopup;
    Component* ownPopupParent = nullptr;   // null: the bubble is a window of its own
    int ownPopupTimeout = 2000;            // -1: no time-out
    double lastOwnPopupDismissal = 0.0;
    float specialValue1 = 0.0f;
    String specialText1;                   // empty: no special value
    float specialValue2 = 0.0f;
    String specialText2;
    int draggedThumb = -1;                 // 1 minimum, 2 maximum, -1 none
    bool shiftDown = false;
    bool desaturated = false;

    /** Called whenever the typed-entry box closes: confirmed, escaped or left. */
    std::function<void()> onValueEditorClosed;

    static constexpr int hoverBubbleTimeoutMs = 2000;
    static constexpr int valueEditorWidth = 40;
    static constexpr int valueEditorHeight = 28;

private:
    /** Where a drag that moves by the pointer's travel (rather than to the pointer's place)
        measures from: the pointer's travel there and the slider's proportion of its range. */
    struct DragAnchor
    {
        float travel;
        double proportion;
    };

    bool dragsByTravel() const;
    int normalDragPixels();
    float travelOf (Point<float> position) const;
    void startJucesDrag (const MouseEvent&);
    void anchorDragAtLastTravel();
    void applyDragSensitivity();
    void dragByTravel (const MouseEvent&);
    void closeValueEditor();
    void watchValueEditor (bool shouldWatch);

    /** While the box is open, sees every press of the process's windows: one outside the box
        closes it. */
    struct PressOutsideValueEditor : public MouseListener
    {
        explicit PressOutsideValueEditor (QBXSlider& s) : slider (s) {}
        void mouseDown (const MouseEvent&) override;

        QBXSlider& slider;
    };

    void resetToDefault();
    void setValueAsGesture (double newValue, int thumb);
    void setValueOfThumb (int thumb, double newValue, bool pushOtherThumb);   // thumb -1 or 0: the value
    double valueOfThumb (int thumb);

    PressOutsideValueEditor pressOutsideValueEditor { *this };
    QBX::KeyboardKeeper valueEditorKeeper;
    bool watchingValueEditor = false;
    bool pressHandled = false;              // the press under way is the left button's
    std::optional<DragAnchor> dragAnchor;   // set while such a drag is under way
    float lastDragTravel = 0.0f;
    double lastDragProportion = 0.0;        // where the pointer has taken the drag, before snapping to steps

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXSlider)
};

/** The slider's own value bubble, shown while pressed and on hover, in the look-and-feel's
    bubble font and placement. */
class QBXSlider::PopupDisplayComponent : public QBX::ValueBubble
{
public:
    PopupDisplayComponent (QBXSlider& owner, bool isOnDesktop);
    ~PopupDisplayComponent() override;

    void timerCallback() override;

    /** Sets the text and points the bubble at the owner, moved by the owner's offset. */
    void updatePosition (const String& newText);

private:
    QBXSlider& slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupDisplayComponent)
};

/** A QBXSlider that draws nothing: dragging it edits a number shown elsewhere. Inverted, it
    runs from its maximum to its minimum. */
class InvisibleSlider : public QBXSlider
{
public:
    void paint (Graphics&) override {}
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    bool inverted = false;
};

} // namespace juce
