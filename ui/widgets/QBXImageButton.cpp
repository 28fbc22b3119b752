/*
 * Extends JUCE's image button with a hover bubble that shows onText or offText, requests for
 * contextual help, an adjustable hit area, and a mode that ignores presses of any button but the
 * left. The bubble is created on mouse move and destroyed on exit or after popupTimeout. When it
 * goes, it stores the time in the button, so the next move waits hoverHoldOffMs before showing it
 * again. The parameter-bound subclass adds the right-click menu, drops presses made with Ctrl and
 * Alt together, and sets up the images.
 */
#include "QBXImageButton.h"

#include <utility>

namespace juce
{

//==============================================================================
QBXImageButton::QBXImageButton() = default;

QBXImageButton::~QBXImageButton()
{
    // The bubble is reset here, before any member is destroyed, because its destructor writes
    // lastPopupDismissal back into this button.
    popup.reset();
}

void QBXImageButton::mouseMove (const MouseEvent& e)
{
    ImageButton::mouseMove (e);

    if (helpManager != nullptr && helpText.isNotEmpty() && helpEnabled)
        helpManager->showContextualHelp (*this, helpText);

    // The hold-off is counted from the last bubble's destruction. createPopup returns at once
    // while a bubble shows, but the timer restarts on every move, so the bubble stays while the
    // mouse keeps moving.
    if (popupEnabled && Time::getMillisecondCounterHiRes() - lastPopupDismissal > QBX::ValueBubble::hoverHoldOffMs)
    {
        createPopup();

        if (popup != nullptr && popupTimeout != -1)
            popup->startTimer (popupTimeout);
    }
}

void QBXImageButton::mouseExit (const MouseEvent& e)
{
    ImageButton::mouseExit (e);

    if (popupEnabled)
        destroyPopup();
}

void QBXImageButton::mouseDown (const MouseEvent& e)
{
    // This is decided once, at the press, and holds for the drag and release of the same gesture.
    pressIgnored = leftButtonOnly && ! e.mods.isLeftButtonDown();

    if (! pressIgnored)
        ImageButton::mouseDown (e);
}

void QBXImageButton::mouseDrag (const MouseEvent& e)
{
    // JUCE's drag would draw the button pressed for a press that does nothing
    if (! pressIgnored)
        ImageButton::mouseDrag (e);
}

void QBXImageButton::mouseUp (const MouseEvent& e)
{
    // exchange clears the flag as it reads it, so the next press starts fresh.
    if (! std::exchange (pressIgnored, false))
        ImageButton::mouseUp (e);
}

bool QBXImageButton::hitTest (int x, int y)
{
    if (! useHitArea)
        return ImageButton::hitTest (x, y);

    // The bounds are strict. hitLeft and hitTop shift the left and top edges, while hitRight and
    // hitBottom extend the right and bottom ones: with hitLeft = -3 and hitRight = 3, a 20-wide
    // button accepts x from -2 to 22.
    return hitLeft < x && x < getWidth() + hitRight
        && hitTop < y && y < getHeight() + hitBottom;
}

void QBXImageButton::clicked()
{
    // An open bubble is given the text for the current toggle state and is aimed again.
    if (popup != nullptr)
    {
        popup->text = getToggleState() ? onText : offText;
        placePopup();
    }
}

void QBXImageButton::setHint (const String& newHint)
{
    SettableHintClient::setHint (newHint);
    helpText = newHint;
}

void QBXImageButton::createPopup()
{
    if (popup != nullptr)
        return;

    // The bubble is a desktop window of its own only when popupParent is null. As a child it is
    // added hidden, and it is shown only after it has been placed.
    popup = std::make_unique<PopupDisplayComponent> (*this, popupParent == nullptr);

    if (popupParent != nullptr)
        popupParent->addChildComponent (*popup);
    else
        popup->addToDesktop (ComponentPeer::windowIsTemporary
                             | ComponentPeer::windowIgnoresMouseClicks
                             | ComponentPeer::windowHasDropShadow);

    popup->text = getToggleState() ? onText : offText;
    placePopup();
    popup->setVisible (true);
}

void QBXImageButton::destroyPopup()
{
    popup.reset();
}

void QBXImageButton::placePopup()
{
    const auto area = popup->getOwnerArea();
    // The bubble aims at the owner area shrunk by popupMargin on each side: a 40 by 20 area with
    // margin (4, 2) gives 32 by 16, moved by (4, 2). Each size is clamped at zero.
    popup->pointAt ({ area.getX() + popupMargin.x, area.getY() + popupMargin.y,
                      jmax (0, area.getWidth() - 2 * popupMargin.x),
                      jmax (0, area.getHeight() - 2 * popupMargin.y) });
}

//==============================================================================
QBXImageButton::PopupDisplayComponent::PopupDisplayComponent (QBXImageButton& b, bool isOnDesktop)
    : ValueBubble (b, Font(), isOnDesktop), button (b)
{
}

QBXImageButton::PopupDisplayComponent::~PopupDisplayComponent()
{
    button.lastPopupDismissal = Time::getMillisecondCounterHiRes();
}

void QBXImageButton::PopupDisplayComponent::timerCallback()
{
    stopTimer();
    // The timer is stopped first; destroyPopup deletes this object, so no member may be touched
    // after it.
    button.destroyPopup();   // deletes this
}

//==============================================================================
QBXSimpleImageButton::QBXSimpleImageButton()
{
    setWantsKeyboardFocus (false);
    leftButtonOnly = true;
}

QBXSimpleImageButton::~QBXSimpleImageButton() = default;

void QBXSimpleImageButton::setUpCommon (QBXImageButton& button, Component* parent,
                                        const Image& normal, const Image& over, const Image& down)
{
    // The images have no overlay colour and full opacity. The button is resized to the normal
    // image only when that image is valid.
    button.setImages (normal.isValid(), true, true,
                      normal, 1.0f, Colours::transparentBlack,
                      over, 1.0f, Colours::transparentBlack,
                      down, 1.0f, Colours::transparentBlack,
                      0.0f);
    button.naturalWidth = normal.isValid() ? normal.getWidth() : 0;
    button.naturalHeight = normal.isValid() ? normal.getHeight() : 0;
    button.setVisible (true);

    if (parent != nullptr)
        parent->addAndMakeVisible (button);
}

bool QBXSimpleImageButton::isIgnoredPress (const MouseEvent& e) noexcept
{
    // A press with Ctrl and Alt together makes the press, its drag and its release all bypass the
    // base class.
    return e.mods.isCtrlDown() && e.mods.isAltDown();
}

void QBXSimpleImageButton::mouseDown (const MouseEvent& e)
{
    if (isIgnoredPress (e))
        return;

    // The menu opens at the button's screen bounds. The base mouseDown then ignores the right
    // button, because the constructor sets leftButtonOnly.
    if (e.mods.isRightButtonDown() && contextMenuEnabled)
        contextMenu.show (getScreenBounds(), getParameter());

    QBXImageButton::mouseDown (e);   // which takes the left button only
}

void QBXSimpleImageButton::mouseDrag (const MouseEvent& e)
{
    if (! isIgnoredPress (e))
        QBXImageButton::mouseDrag (e);
}

void QBXSimpleImageButton::mouseUp (const MouseEvent& e)
{
    if (! isIgnoredPress (e))
        QBXImageButton::mouseUp (e);
}

RangedAudioParameter* QBXSimpleImageButton::getParameter()
{
    return parameter;
}

void QBXSimpleImageButton::setParameter (RangedAudioParameter* newParameter)
{
    parameter = newParameter;
}

} // namespace juce
