#include "QBXSlider.h"

#include "ThumbTravel.h"

#include <utility>

namespace juce
{

namespace
{
    constexpr auto typedEntryCharacters = "+-.0123456789kK";   // "k" or "K" for thousands
    constexpr double thumbPickBias = 0.1;

    bool isTwoValueStyle (Slider::SliderStyle style) noexcept
    {
        return style == Slider::TwoValueHorizontal || style == Slider::TwoValueVertical;
    }

    /** The slider whose value box is open, if any: one box at a time in the process, so no
        two boxes ever take the keyboard back from each other. Message thread only. */
    QBXSlider* sliderWithOpenBox = nullptr;
}

//==============================================================================
QBXSlider::QBXSlider() : Slider (RotaryVerticalDrag, NoTextBox)
{
    valueEditor = std::make_unique<TextEditor> (String(), (juce_wchar) 0);
    addChildComponent (*valueEditor);
    valueEditor->addListener (this);
    valueEditor->setInputRestrictions (0, typedEntryCharacters);
    valueEditor->setSize (valueEditorWidth, valueEditorHeight);

    // a caret blinks on a timer of its own even in a hidden editor: it exists only while typing
    valueEditor->setCaretVisible (false);

    setWantsKeyboardFocus (true);
    setMouseDragSensitivity (initialDragSensitivity);
    setVelocityModeParameters (1.0, 1, 0.0, false,
                               (ModifierKeys::Flags) (ModifierKeys::ctrlModifier | ModifierKeys::altModifier));
}

QBXSlider::~QBXSlider()
{
    watchValueEditor (false);
    ownPopup.reset();

    if (valueEditor != nullptr)
        valueEditor->removeListener (this);
}

void QBXSlider::setUpCommon (QBXSlider& slider, Component* parent, LookAndFeel* lookAndFeel, SliderStyle style)
{
    slider.setVisible (true);

    if (parent != nullptr)
        parent->addAndMakeVisible (slider);

    slider.setSliderStyle (style);
    slider.setPopupDisplayEnabled (true, true, parent, hoverBubbleTimeoutMs);

    if (slider.getTextBoxPosition() != NoTextBox || slider.isTextBoxEditable())
        slider.setTextBoxStyle (NoTextBox, true, 0, 0);

    slider.setLookAndFeel (lookAndFeel);

    if (parent != nullptr && slider.valueEditor != nullptr)
    {
        parent->addChildComponent (*slider.valueEditor);
        slider.valueEditor->setLookAndFeel (&slider.getLookAndFeel());
    }
}

bool QBXSlider::resetsWithAlt (AudioProcessor::WrapperType wrapperType) noexcept
{
    return wrapperType == AudioProcessor::wrapperType_AAX;
}

//==============================================================================
void QBXSlider::mouseMove (const MouseEvent& e)
{
    Slider::mouseMove (e);

    if (ownPopupEnabled
        && Time::getMillisecondCounterHiRes() - lastOwnPopupDismissal > QBX::ValueBubble::hoverHoldOffMs
        && isMouseOver (true))
    {
        createOwnPopup();

        if (ownPopup != nullptr && ownPopupTimeout != -1)
            ownPopup->startTimer (ownPopupTimeout);
    }

    if (helpManager != nullptr)
        helpManager->showContextualHelp (*this, getHint());
}

void QBXSlider::mouseExit (const MouseEvent& e)
{
    Slider::mouseExit (e);

    if (ownPopupEnabled)
        destroyOwnPopup();
}

void QBXSlider::mouseDown (const MouseEvent& e)
{
    // a stray press of another button must not flip a switch or move a knob, nor open a
    // gesture, during which a host in touch mode would write the value again
    pressHandled = e.mods.isLeftButtonDown();

    if (! pressHandled)
    {
        if (e.mods.isRightButtonDown() && contextMenuEnabled)
            contextMenu.show (getScreenBounds(), getParameter());

        return;
    }

    dragAnchor.reset();
    shiftDown = e.mods.isShiftDown();
    applyDragSensitivity();

    const auto picked = isTwoValueStyle (getSliderStyle()) ? pickThumb (e.position) : -1;
    draggedThumb = picked;

    if (ownPopupEnabled)
    {
        destroyOwnPopup();
        createOwnPopup();
    }

    const bool resetClick = resetWithAlt ? (e.mods.isAltDown() && ! e.mods.isCtrlDown())
                                         : e.mods.isCtrlDown();

    if (resetClick)
    {
        resetToDefault();
        setPopupMenuEnabled (false);

        if (resetWithAlt)
            startJucesDrag (e);     // a drag may follow from the default
    }
    else
    {
        startJucesDrag (e);
    }

    // JUCE has opened the drag's change gesture; the moves are measured from here
    if (getThumbBeingDragged() >= 0 && dragsByTravel())
    {
        lastDragTravel = travelOf (e.position);
        lastDragProportion = valueToProportionOfLength (draggedThumb > 0 ? valueOfThumb (draggedThumb) : getValue());
        anchorDragAtLastTravel();
    }
}

void QBXSlider::mouseDrag (const MouseEvent& e)
{
    if (! pressHandled)
        return;

    if (e.mods.isShiftDown() != shiftDown)
    {
        shiftDown = ! shiftDown;
        applyDragSensitivity();
    }

    if (! isEnabled())
        return;

    if (dragAnchor.has_value())
        dragByTravel (e);
    else
        Slider::mouseDrag (e);
}

void QBXSlider::mouseUp (const MouseEvent& e)
{
    if (! std::exchange (pressHandled, false))
        return;

    const bool step = stepOnClick && ! e.mouseWasDraggedSinceMouseDown() && ! e.mods.isCtrlDown()
                      && isEnabled();

    if (step)
    {
        auto next = getValue() + getInterval();

        if (next > getMaximum())
            next = 0.0;

        // inside the press's own gesture while JUCE's drag is still open, else in one of its own
        if (getThumbBeingDragged() >= 0)
            setValue (next, sendNotificationSync);
        else
            setValueAsGesture (next, -1);
    }

    Slider::mouseUp (e);
    dragAnchor.reset();

    if (ownPopupEnabled)
        destroyOwnPopup();
}

void QBXSlider::mouseDoubleClick (const MouseEvent& e)
{
    if (stepOnClick || ! isEnabled())
        return;

    Slider::mouseDoubleClick (e);

    if (typedEntryEnabled)
    {
        auto* editorParent = valueEditor->getParentComponent();

        if (editorParent == nullptr)
            return;

        const auto area = editorParent == getParentComponent() ? getBoundsInParent()
                                                               : editorParent->getLocalArea (this, getLocalBounds());
        valueEditor->setSize (valueEditorWidthForTexts(), valueEditorHeight);
        valueEditor->setTopLeftPosition (area.getX() + area.getWidth() / 2 - valueEditor->getWidth() / 2,
                                         area.getY() + area.getHeight() / 2 - valueEditor->getHeight() / 2);

        double shown = getValue();

        if (isTwoValueStyle (getSliderStyle()))
        {
            draggedThumb = pickThumb (e.position);
            shown = valueOfThumb (draggedThumb);
        }
        else
        {
            draggedThumb = -1;
        }

        if (sliderWithOpenBox != nullptr && sliderWithOpenBox != this)
            sliderWithOpenBox->closeValueEditor();

        valueEditor->setText (Slider::getTextFromValue ((double) (float) shown), true);
        valueEditor->setCaretVisible (true);
        valueEditor->setVisible (true);
        valueEditor->toFront (false);
        watchValueEditor (true);
        valueEditor->grabKeyboardFocus();

        // The value shows selected as the box opens, so that what is typed replaces it. Only
        // then: JUCE's select-all on every focus gain would undo a click that places the caret
        // whenever the window gets the keyboard back during that click, as it does at every
        // click under a window manager and in a host's window (Ardour's): JUCE then takes the
        // press for the one that focuses the box, moves no caret, selects all again when the
        // window hears the keyboard is back, and its drag repeat, 100 ms into a held press,
        // stretches that selection from the start of the text to the click.
        valueEditor->selectAll();
    }
    else if (doubleClickResets)
    {
        resetToDefault();
    }
}

bool QBXSlider::hitTest (int x, int y)
{
    if (! useHitMargins)
        return Slider::hitTest (x, y);

    return hitLeft < x && x < getWidth() + hitRight
        && hitTop < y && y < getHeight() + hitBottom;
}

void QBXSlider::modifierKeysChanged (const ModifierKeys& mods)
{
    Slider::modifierKeysChanged (mods);

    if (auto* parent = getParentComponent())
        parent->modifierKeysChanged (mods);
}

//==============================================================================
void QBXSlider::valueChanged()
{
    updateOwnPopup();
}

double QBXSlider::getValueFromText (const String& text)
{
    if (specialText1.isNotEmpty() && specialText1 == text)
        return specialValue1;

    if (specialText2.isNotEmpty() && specialText2 == text)
        return specialValue2;

    return Slider::getValueFromText (text);
}

String QBXSlider::getTextFromValue (double value)
{
    if (specialText1.isNotEmpty() && value == (double) specialValue1)
        return specialText1;

    if (specialText2.isNotEmpty() && value == (double) specialValue2)
        return specialText2;

    return Slider::getTextFromValue (value);
}

//==============================================================================
void QBXSlider::textEditorReturnKeyPressed (TextEditor& editor)
{
    const auto value = valueOfTypedText (editor.getText());
    closeValueEditor();
    setValueAsGesture (value, draggedThumb);
}

void QBXSlider::textEditorEscapeKeyPressed (TextEditor&)
{
    closeValueEditor();
}

void QBXSlider::textEditorFocusLost (TextEditor& editor)
{
    // Only a focus that went to another component closes the box. The window itself losing
    // the focus leaves it open: under a window manager the window does so for a moment at
    // every click into it, a click into the box among them, and a box closed then would be
    // gone under the click meant for it.
    auto* focused = Component::getCurrentlyFocusedComponent();

    if (editor.isVisible() && focused != nullptr && focused != &editor && ! editor.isParentOf (focused))
        closeValueEditor();
}

void QBXSlider::globalFocusChanged (Component*)
{
    closeValueEditor();
}

void QBXSlider::PressOutsideValueEditor::mouseDown (const MouseEvent& e)
{
    auto& box = *slider.valueEditor;

    if (e.eventComponent != &box && ! box.isParentOf (e.eventComponent))
        slider.closeValueEditor();
}

void QBXSlider::watchValueEditor (bool shouldWatch)
{
    if (shouldWatch == watchingValueEditor)
        return;

    watchingValueEditor = shouldWatch;
    auto& desktop = Desktop::getInstance();

    if (shouldWatch)
    {
        sliderWithOpenBox = this;
        desktop.addGlobalMouseListener (&pressOutsideValueEditor);
        valueEditorKeeper.keep (*valueEditor);
    }
    else
    {
        if (sliderWithOpenBox == this)
            sliderWithOpenBox = nullptr;

        desktop.removeGlobalMouseListener (&pressOutsideValueEditor);
        valueEditorKeeper.release();
    }
}

void QBXSlider::closeValueEditor()
{
    watchValueEditor (false);

    if (valueEditor == nullptr || ! valueEditor->isVisible())
        return;

    valueEditor->setVisible (false);
    valueEditor->setCaretVisible (false);

    if (onValueEditorClosed != nullptr)
        onValueEditorClosed();
}

int QBXSlider::valueEditorWidthForTexts()
{
    // the caret after the last character, and the margin from the right edge within which
    // JUCE's editor scrolls the caret into view (hiding the first characters)
    constexpr int caretRoom = 12;
    constexpr int samples = 100;

    const auto& font = valueEditor->getFont();
    float widest = 0.0f;

    // the range's ends and the values between: a text can grow in the middle ("999.9" to "1.0k")
    for (int i = 0; i <= samples; ++i)
    {
        const auto value = proportionOfLengthToValue ((double) i / samples);
        widest = jmax (widest, font.getStringWidthFloat (Slider::getTextFromValue ((double) (float) value)));
    }

    const auto chrome = valueEditor->getLeftIndent() + valueEditor->getBorder().getLeftAndRight() + caretRoom;
    return jmax (valueEditorWidth, (int) std::ceil (widest) + chrome);
}

double QBXSlider::valueOfTypedText (const String& text)
{
    const auto k = text.indexOfAnyOf ("kK");

    if (k < 0 || text == specialText1 || text == specialText2)
        return getValueFromText (text);

    // "2.5k" is 2500. The thousands are written out before the text is read, because reading
    // it through the parameter limits the number to the parameter's range.
    const auto number = text.substring (0, k).trim().getDoubleValue();
    return getValueFromText (String (number * 1000.0) + text.substring (k + 1));
}

//==============================================================================
RangedAudioParameter* QBXSlider::getParameter()
{
    return parameter;
}

void QBXSlider::setParameter (RangedAudioParameter* newParameter)
{
    if (newParameter == parameter)
        return;

    parameter = newParameter;
    updateText();
    repaint();
}

//==============================================================================
int QBXSlider::pickThumb (Point<float> position)
{
    const auto style = getSliderStyle();

    if (! isTwoValueStyle (style))
        return 0;

    const bool vertical = style == TwoValueVertical;
    const auto length = (double) (vertical ? getHeight() : getWidth());
    const auto start = getMinimum();
    const auto end = jmax (getMaximum(), start);

    auto positionOf = [&] (double v)
    {
        double p;

        if (start >= end)       p = 0.5 * length;
        else if (v < start)     p = 0.0;
        else if (v > end)       p = length;
        else                    p = length * valueToProportionOfLength (v);

        // a vertical slider has its maximum at the top
        return (float) (vertical ? length - p : p);
    };

    const auto mouse = vertical ? position.y : position.x;
    const auto bias = (float) (vertical ? -thumbPickBias : thumbPickBias);
    const auto dMin = std::abs (positionOf (getMinValue()) - bias - mouse);
    const auto dMax = std::abs (positionOf (getMaxValue()) + bias - mouse);

    return dMin >= dMax ? 2 : 1;
}

//==============================================================================
void QBXSlider::setDragSensitivity (int pixelsForFullRange)
{
    normalDragSensitivity = (float) jmax (1, pixelsForFullRange);
    applyDragSensitivity();
}

int QBXSlider::normalDragPixels()
{
    const auto style = getSliderStyle();
    const bool fader = style == LinearHorizontal || style == LinearVertical
                    || style == TwoValueHorizontal || style == TwoValueVertical;

    if (fader && dragsByTravel())
        if (auto* look = dynamic_cast<QBX::ThumbTravel*> (&getLookAndFeel()))
            if (const auto travel = roundToInt (look->getThumbTravel (*this)); travel >= 1)
                return travel;

    return (int) normalDragSensitivity;
}

void QBXSlider::applyDragSensitivity()
{
    const auto pixels = shiftDown ? fineDragSensitivity : normalDragPixels();

    if (pixels == getMouseDragSensitivity())
        return;

    // the new speed counts from the value the drag has reached, not from where it began
    if (dragAnchor.has_value())
        anchorDragAtLastTravel();

    setMouseDragSensitivity (pixels);
}

bool QBXSlider::dragsByTravel() const
{
    // JUCE measures such drags from the press with one speed for the whole drag, and puts a
    // two-value slider's thumb under the pointer even when snapping is off
    if (getVelocityBasedMode())
        return false;

    switch (getSliderStyle())
    {
        case RotaryHorizontalDrag:
        case RotaryVerticalDrag:
        case RotaryHorizontalVerticalDrag:
            return true;

        case LinearHorizontal:
        case LinearVertical:
        case TwoValueHorizontal:
        case TwoValueVertical:
            return ! getSliderSnapsToMousePosition();

        default:
            return false;   // circular knobs, bars, buttons, three values: JUCE's own dragging
    }
}

float QBXSlider::travelOf (Point<float> position) const
{
    switch (getSliderStyle())
    {
        case RotaryVerticalDrag:
        case LinearVertical:
        case TwoValueVertical:              return -position.y;
        case RotaryHorizontalVerticalDrag:  return position.x - position.y;
        default:                            return position.x;
    }
}

void QBXSlider::startJucesDrag (const MouseEvent& e)
{
    if (draggedThumb <= 0 || ! dragsByTravel())
    {
        Slider::mouseDown (e);
        return;
    }

    // JUCE's press drags a two-value thumb to the pointer at once. Pressed on the picked thumb
    // itself, it takes that thumb and leaves it in place; the thumbs are put back exactly, as
    // the round trip through a pixel position can move one by a hair
    const auto minimum = getMinValue(), maximum = getMaxValue();
    const auto onThumb = getPositionOfValue (valueOfThumb (draggedThumb));

    Slider::mouseDown (e.withNewPosition (getSliderStyle() == TwoValueVertical ? Point<float> (e.position.x, onThumb)
                                                                              : Point<float> (onThumb, e.position.y)));
    setMinAndMaxValues (minimum, maximum, dontSendNotification);
}

void QBXSlider::anchorDragAtLastTravel()
{
    dragAnchor = DragAnchor { lastDragTravel, lastDragProportion };
}

void QBXSlider::dragByTravel (const MouseEvent& e)
{
    lastDragTravel = travelOf (e.position);

    const auto moved = (double) (lastDragTravel - dragAnchor->travel) / getMouseDragSensitivity();
    const auto unlimited = dragAnchor->proportion + moved;
    lastDragProportion = jlimit (0.0, 1.0, unlimited);

    // travel past either end is not kept: the way back moves the value from the first pixel
    if (lastDragProportion != unlimited)
        anchorDragAtLastTravel();

    setValueOfThumb (draggedThumb, snapValue (proportionOfLengthToValue (lastDragProportion), absoluteDrag), true);
}

//==============================================================================
void QBXSlider::createOwnPopup()
{
    if (ownPopup != nullptr || ! isEnabled())
        return;

    ownPopup = std::make_unique<PopupDisplayComponent> (*this, ownPopupParent == nullptr);

    if (ownPopupParent != nullptr)
        ownPopupParent->addChildComponent (*ownPopup);
    else
        ownPopup->addToDesktop (ComponentPeer::windowIsTemporary
                                | ComponentPeer::windowIgnoresMouseClicks
                                | ComponentPeer::windowHasDropShadow);

    updateOwnPopup();
    ownPopup->setVisible (true);
}

void QBXSlider::updateOwnPopup()
{
    if (ownPopup == nullptr)
        return;

    const auto value = isTwoValueStyle (getSliderStyle()) ? valueOfThumb (draggedThumb) : getValue();
    ownPopup->updatePosition (getTextFromValue (value));
}

void QBXSlider::destroyOwnPopup()
{
    ownPopup.reset();
}

//==============================================================================
void QBXSlider::resetToDefault()
{
    setValueAsGesture (getDoubleClickReturnValue(), -1);
}

void QBXSlider::setValueAsGesture (double newValue, int thumb)
{
    ScopedDragNotification gesture (*this);
    setValueOfThumb (thumb, newValue, false);
}

void QBXSlider::setValueOfThumb (int thumb, double newValue, bool pushOtherThumb)
{
    if (thumb == 1)
        setMinValue (newValue, sendNotificationSync, pushOtherThumb);
    else if (thumb == 2)
        setMaxValue (newValue, sendNotificationSync, pushOtherThumb);
    else
        setValue (newValue, sendNotificationSync);
}

double QBXSlider::valueOfThumb (int thumb)
{
    return thumb == 1 ? getMinValue() : getMaxValue();
}

//==============================================================================
QBXSlider::PopupDisplayComponent::PopupDisplayComponent (QBXSlider& s, bool isOnDesktop)
    : ValueBubble (s, s.getLookAndFeel().getSliderPopupFont (s), isOnDesktop), slider (s)
{
    setAllowedPlacement (s.getLookAndFeel().getSliderPopupPlacement (s));
}

QBXSlider::PopupDisplayComponent::~PopupDisplayComponent()
{
    slider.lastOwnPopupDismissal = Time::getMillisecondCounterHiRes();
}

void QBXSlider::PopupDisplayComponent::timerCallback()
{
    stopTimer();
    slider.destroyOwnPopup();   // deletes this
}

void QBXSlider::PopupDisplayComponent::updatePosition (const String& newText)
{
    text = newText;
    pointAt (getOwnerArea() + slider.popupOffset);
}

//==============================================================================
double InvisibleSlider::proportionOfLengthToValue (double proportion)
{
    return QBXSlider::proportionOfLengthToValue (inverted ? 1.0 - proportion : proportion);
}

double InvisibleSlider::valueToProportionOfLength (double value)
{
    const auto p = QBXSlider::valueToProportionOfLength (value);
    return inverted ? 1.0 - p : p;
}

} // namespace juce
