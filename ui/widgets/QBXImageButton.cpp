#include "QBXImageButton.h"

namespace juce
{

//==============================================================================
QBXImageButton::QBXImageButton() = default;

QBXImageButton::~QBXImageButton()
{
    popup.reset();
}

void QBXImageButton::mouseMove (const MouseEvent& e)
{
    ImageButton::mouseMove (e);

    if (helpManager != nullptr && helpText.isNotEmpty() && helpEnabled)
        helpManager->showContextualHelp (*this, helpText);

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

bool QBXImageButton::hitTest (int x, int y)
{
    if (! useHitArea)
        return ImageButton::hitTest (x, y);

    return hitLeft < x && x < getWidth() + hitRight
        && hitTop < y && y < getHeight() + hitBottom;
}

void QBXImageButton::clicked()
{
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
    button.destroyPopup();   // deletes this
}

//==============================================================================
QBXSimpleImageButton::QBXSimpleImageButton()
{
    setWantsKeyboardFocus (false);
}

QBXSimpleImageButton::~QBXSimpleImageButton() = default;

void QBXSimpleImageButton::setUpCommon (QBXImageButton& button, Component* parent,
                                        const Image& normal, const Image& over, const Image& down)
{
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
    return e.mods.isCtrlDown() && e.mods.isAltDown();
}

void QBXSimpleImageButton::mouseDown (const MouseEvent& e)
{
    if (isIgnoredPress (e))
        return;

    if (e.mods.isRightButtonDown())
    {
        if (contextMenuEnabled)
            contextMenu.show (getScreenBounds(), getParameter());

        return;
    }

    QBXImageButton::mouseDown (e);
}

void QBXSimpleImageButton::mouseDrag (const MouseEvent& e)
{
    if (isIgnoredPress (e) || e.mods.isRightButtonDown())
        return;

    QBXImageButton::mouseDrag (e);
}

void QBXSimpleImageButton::mouseUp (const MouseEvent& e)
{
    if (isIgnoredPress (e) || e.mods.isRightButtonDown())
        return;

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
