#pragma once

#include "ContextualHelpManager.h"
#include "HintClient.h"
#include "ParameterContextMenu.h"
#include "QBXParametrizable.h"
#include "ValueBubble.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{

/** A JUCE image button whose hint goes to the editor's contextual help, with an optional
    "on"/"off" value bubble on hover and an optional adjusted hit area. It can be made to
    click with the left button only, as the buttons that change a value are. Message thread
    only. */
class QBXImageButton : public ImageButton,
                       public QBX::SettableHintClient
{
public:
    class PopupDisplayComponent;

    QBXImageButton();
    ~QBXImageButton() override;

    void mouseMove (const MouseEvent&) override;
    void mouseExit (const MouseEvent&) override;
    void mouseDown (const MouseEvent&) override;
    void mouseDrag (const MouseEvent&) override;
    void mouseUp (const MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void clicked() override;

    /** Keeps the text as the hint and as the help text; an empty text stops help requests. */
    void setHint (const String& newHint) override;

    void createPopup();
    void destroyPopup();
    PopupDisplayComponent* getPopup() const noexcept  { return popup.get(); }

    int hitLeft = 0, hitTop = 0, hitRight = 0, hitBottom = 0;
    int naturalWidth = 0, naturalHeight = 0;
    bool popupEnabled = false;
    std::unique_ptr<PopupDisplayComponent> popup;
    Component* popupParent = nullptr;      // null: the bubble is a window of its own
    int popupTimeout = 2000;               // -1: no time-out
    double lastPopupDismissal = 0.0;
    Point<int> popupMargin;
    bool useHitArea = false;
    String offText, onText;
    bool helpEnabled = true;
    String helpText;
    ContextualHelpManager* helpManager = nullptr;

    /** With this set, a press of any button but the left one, and the drag and release that
        follow it, leave the button as it is: a stray right-click flips nothing. */
    bool leftButtonOnly = false;

private:
    void placePopup();

    bool pressIgnored = false;   // the press under way is not the left button's, and leftButtonOnly is set

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXImageButton)
};

/** The image button's "on"/"off" bubble, in JUCE's default font and placements. */
class QBXImageButton::PopupDisplayComponent : public QBX::ValueBubble
{
public:
    PopupDisplayComponent (QBXImageButton& owner, bool isOnDesktop);
    ~PopupDisplayComponent() override;

    void timerCallback() override;

private:
    QBXImageButton& button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupDisplayComponent)
};

/** An image button bound to one plug-in parameter (the stage and mode switches), with the
    parameter's right-click menu. A press with Ctrl and Alt together is ignored, and only the
    left button toggles it. */
class QBXSimpleImageButton : public QBXImageButton,
                             public QBXParametrizable
{
public:
    class ButtonAttachment;   // ui/attachments/QBXButtonAttachment.h

    QBXSimpleImageButton();
    ~QBXSimpleImageButton() override;

    /** The three state images at full opacity, the button sized to the normal image (when it
        has one), and the button added visible to the parent. */
    static void setUpCommon (QBXImageButton& button, Component* parent,
                             const Image& normal, const Image& over, const Image& down);

    void mouseDown (const MouseEvent&) override;
    void mouseDrag (const MouseEvent&) override;
    void mouseUp (const MouseEvent&) override;

    RangedAudioParameter* getParameter() override;
    void setParameter (RangedAudioParameter* newParameter) override;

    RangedAudioParameter* parameter = nullptr;
    ParameterContextMenu contextMenu { this };
    bool contextMenuEnabled = false;

private:
    static bool isIgnoredPress (const MouseEvent& e) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QBXSimpleImageButton)
};

} // namespace juce
