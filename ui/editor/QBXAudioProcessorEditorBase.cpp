/*
 * Holds what every editor of the plug-in shares: overlay panels inside mainContainer, the preset
 * bar, the editor menu and the size chooser, all wired to models of the processor base. Sizes go
 * through applyGuiSize, which picks a registered size or the default and stores it, and
 * setEditorScale, which scales either by a transform or through the container's own scale. onTimer
 * polls the processor and shows the MIDI-learn panel while a learn is armed. Controls are set up
 * through callbacks that add the MIDI-learn menu and, for buttons, contextual help.
 */
#include "QBXAudioProcessorEditorBase.h"

#include "OwnXErrors.h"
#include "processor/QBXAudioProcessorBase.h"
#include "ui/widgets/QBXParametrizable.h"

#include <cmath>

namespace
{
    QBXAudioProcessorBase& processorBaseOf (juce::AudioProcessor& p)
    {
        auto* base = dynamic_cast<QBXAudioProcessorBase*> (&p);
        // In a debug build, a processor of another type stops here at the first member that needs
        // its models.
        jassert (base != nullptr); // the panels need the processor base's models
        return *base;
    }
}

// The initialisers reach the processor base's models before the body runs. The body then adds the
// panels hidden to mainContainer and wires up the callbacks.
QBXAudioProcessorEditorBase::QBXAudioProcessorEditorBase (juce::AudioProcessor& p, const juce::String& makerName,
                                                          const juce::String& productName,
                                                          const juce::String& versionText,
                                                          const juce::String& buildId)
    : juce::AudioProcessorEditor (p),
      presetBar (&processorBaseOf (p), &processorBaseOf (p).getPresetManager()),
      aboutComponent (makerName, productName, versionText, buildId),
      midiLearnComponent (&processorBaseOf (p).getMidiMappingModel()),
      editorMenuCommands (presetBar, processorBaseOf (p).getLiveModel(), processorBaseOf (p).getMidiMappingModel())
{
    // before any window of the editor exists, and for as long as the plug-in's connection does
    QBX::keepOwnXErrorsFromHost();

    // paint fills every pixel black, so the editor can claim to be opaque.
    setOpaque (true);
    addAndMakeVisible (mainContainer);

    // the preset bar works without a parent: the editor menu's preset commands act on it
    aboutComponent.wrapperName = getWrapperTypeName();
    // Panels are added hidden and shown on demand; the about box shows the wrapper name on its
    // fourth row.
    mainContainer.addChildComponent (aboutComponent);

    auto& base = processorBaseOf (p);
    midiMappingsComponent.model = &base.getMidiMappingModel();
    mainContainer.addChildComponent (midiMappingsComponent);

    // Cancel goes straight to the base captured here, not through getProcessorBase's null check.
    midiLearnComponent.onCancel = [&base] { base.cancelMidiLearn(); };
    mainContainer.addChildComponent (midiLearnComponent);

    // Cancel on the calibration overlay arrives in inputCalibrationCancelled below.
    inputCalibrationComponent.listener = this;
    mainContainer.addChildComponent (inputCalibrationComponent);

    hintBubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff000000));
    hintBubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffffffff));
    mainContainer.addChildComponent (hintBubble);

    // the tempo box has no parent: a derived editor that wants it places it
    tempoBox.setTooltip ("Host BPM Sync");
    tempoBox.listener = this;

    setUpCallbacks = std::make_unique<ControlSetUpCallbacks>();
    // Each slider set up through these callbacks gets the common setup plus the MIDI-learn context
    // menu.
    setUpCallbacks->onSetUpSlider = [this] (juce::QBXSlider& slider, juce::Component* parent,
                                            juce::LookAndFeel* lookAndFeel, juce::Slider::SliderStyle style)
    {
        setUpSlider (slider, parent, lookAndFeel, style);
    };
    // Image buttons also get this editor as their help manager, so their hints reach
    // showContextualHelp.
    setUpCallbacks->onSetUpImageButton = [this] (juce::QBXSimpleImageButton& button, juce::Component* parent,
                                                 juce::Image& normal, juce::Image& over, juce::Image& down)
    {
        setUpImageButton (button, parent, normal, over, down);
    };

    popupMenuLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xdc2a2a2a));
    popupMenuLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff464646));

    editorMenu = std::make_unique<juce::PopupMenu>();
    editorMenu->setLookAndFeel (&popupMenuLookAndFeel);
    // The menu's sections are decided once, here, from the processor's settings at construction
    // time.
    editorMenuCommands.build (*editorMenu, showPresetsMenuSection, base.isLiveSetsEnabled(), base.isMidiMappingsEnabled());

    guiSizeComboBox.setLookAndFeel (&popupMenuLookAndFeel);
    // Every user choice goes through applyGuiSize, which also stores it in the plug-in settings.
    guiSizeComboBox.onChange = [this] { applyGuiSize (guiSizeComboBox.getSelectedId()); };
}

QBXAudioProcessorEditorBase::~QBXAudioProcessorEditorBase()
{
    if (auto* base = getProcessorBase())
        base->setEditorVisible (false);

    // Open menus may still use popupMenuLookAndFeel, so they are closed before it is destroyed.
    juce::PopupMenu::dismissAllActiveMenus();

    // the look-and-feel is a later member, so it goes first: nothing may be left using it
    guiSizeComboBox.setLookAndFeel (nullptr);
    editorMenu->setLookAndFeel (nullptr);
}

// This returns null for a processor of another type; every caller below checks for that.
QBXAudioProcessorBase* QBXAudioProcessorEditorBase::getProcessorBase() const
{
    return dynamic_cast<QBXAudioProcessorBase*> (&processor);
}

//==============================================================================
void QBXAudioProcessorEditorBase::mouseDown (const juce::MouseEvent& e)
{
    // A double click fires on its second press; a command-click, below, fires on release.
    if (e.getNumberOfClicks() == 2)
        controlShortcutClicked (e.eventComponent);
}

void QBXAudioProcessorEditorBase::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isCommandDown())
        controlShortcutClicked (e.eventComponent);
}

void QBXAudioProcessorEditorBase::visibilityChanged()
{
    if (auto* base = getProcessorBase())
        base->setEditorVisible (isVisible());
}

void QBXAudioProcessorEditorBase::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void QBXAudioProcessorEditorBase::resized()
{
    // The mappings panel gets the same scaled size as the container, so it covers it fully.
    setSizeScaled (mainContainer, mainContainer.baseWidth, mainContainer.getTotalHeight());
    setSizeScaled (midiMappingsComponent, mainContainer.baseWidth, mainContainer.getTotalHeight());
    // With transform scaling editorScale stays 1, so the font stays at its scale-1 height.
    popupMenuLookAndFeel.popupFontHeight = popupFontHeightAtScale1 * editorScale;
}

int QBXAudioProcessorEditorBase::getControlParameterIndex (juce::Component& component)
{
    if (auto* control = dynamic_cast<juce::QBXParametrizable*> (&component))
        if (auto* parameter = control->getParameter())
            return parameter->getParameterIndex();

    // -1 means the component is not a parametrizable control, or has no parameter.
    return -1;
}

//==============================================================================
void QBXAudioProcessorEditorBase::onTimer()
{
    // the MIDI-learn panel covers the editor while the processor waits for a learn, and
    // reports what came once the learn is complete
    if (auto* base = getProcessorBase())
    {
        // After the learn completes, the panel stays open showing what arrived, because
        // updateMidiLearnPanel returns at once while it is hidden.
        if (! base->isMidiLearnArmed())
        {
            updateMidiLearnPanel();
        }
        else if (! midiLearnComponent.isVisible())
        {
            midiLearnComponent.setBounds (mainContainer.getLocalBounds());
            midiLearnComponent.toFront (true);
            midiLearnComponent.setVisible (true);
            // Resetting detected on each show makes a second learn start blank.
            midiLearnComponent.detected = false;
        }
    }

    // Derived editors decide whether every timer call repaints the whole editor.
    if (repaintOnTimer)
        repaint();
}

void QBXAudioProcessorEditorBase::updateMidiLearnPanel()
{
    auto* base = getProcessorBase();

    if (base == nullptr || ! midiLearnComponent.isVisible())
        return;

    const auto mapping = base->getMidiLearnMapping();
    juce::String type, name;

    // Controller and program changes show only their type and number. A note also gets a name,
    // with middle C in octave 3, so note 60 reads C3. Any other signal leaves both texts empty.
    switch (mapping.signal)
    {
        case juce::QBXMidiMapping::controllerChange: type = "CC"; break;
        case juce::QBXMidiMapping::programChange:    type = "PC"; break;
        case juce::QBXMidiMapping::noteOn:
            type = "Note";
            name = juce::MidiMessage::getMidiNoteName (mapping.number, true, true, 3);
            break;
        default: break;
    }

    midiLearnComponent.showDetected (type, mapping.number, name);
}

void QBXAudioProcessorEditorBase::inputCalibrationCancelled()
{
    if (auto* base = getProcessorBase())
        base->onInputCalibrationCancelled();
}

void QBXAudioProcessorEditorBase::tempoChanged (float newTempo)
{
    if (auto* base = getProcessorBase())
        base->onTempoChanged ((double) newTempo);
}

// This does nothing in this class.
void QBXAudioProcessorEditorBase::controlShortcutClicked (juce::Component*) {}

void QBXAudioProcessorEditorBase::offerMidiLearn (ParameterContextMenu& menu)
{
    // the menu reports a choice only while its control exists, and the controls go before the base
    menu.onMidiLearn = [this] (juce::QBXMidiMapping mapping)
    {
        // The base is looked up again when the choice is made, not when the menu is wired.
        if (auto* base = getProcessorBase())
            base->armMidiLearn (mapping);
    };
    menu.learnItemEnabled = true;
}

void QBXAudioProcessorEditorBase::setUpSlider (juce::QBXSlider& slider, juce::Component* parent,
                                               juce::LookAndFeel* lookAndFeel, juce::Slider::SliderStyle style)
{
    juce::QBXSlider::setUpCommon (slider, parent, lookAndFeel, style);
    // Whether Alt resets a slider depends on the plug-in format the processor runs in.
    slider.resetWithAlt = juce::QBXSlider::resetsWithAlt (processor.wrapperType);
    // midiLearnEnabled is read at setup time; changing it later does not reach controls already
    // set up.
    slider.contextMenuEnabled = midiLearnEnabled;
    offerMidiLearn (slider.contextMenu);
}

void QBXAudioProcessorEditorBase::setUpImageButton (juce::QBXSimpleImageButton& button, juce::Component* parent,
                                                    juce::Image& normal, juce::Image& over, juce::Image& down)
{
    juce::QBXSimpleImageButton::setUpCommon (button, parent, normal, over, down);
    button.contextMenuEnabled = midiLearnEnabled;
    offerMidiLearn (button.contextMenu);
    button.helpManager = this;
}

void QBXAudioProcessorEditorBase::setEditorScale (float s, bool force)
{
    // an unknown size, a broken settings file or a caller's mistake must never give a window
    // of no size or of a size that is no number
    if (! std::isfinite (s) || s <= 0.0f)
        return;

    // Here the layout stays at base size and the transform enlarges the container. Because the
    // unchanged-scale shortcut below is skipped, each call sets the transform and the bounds
    // again.
    if (useTransformScaling)
    {
        editorScale = 1.0f;
        mainContainer.setTransform (juce::AffineTransform::scale (s, s));
    }
    else
    {
        // force re-applies an unchanged scale, which also resets the editor's bounds.
        if (s == editorScale && ! force)
            return;

        editorScale = s;

        if (! (mainContainer.scale == s))   // a NaN never equals: it is replaced
        {
            mainContainer.scale = s;
            mainContainer.setScale (s);
        }
    }

    // Bounds are truncated; a base of 800 by 500 at scale 1.25 gives 1000 by 625.
    setBounds (getX(), getY(), (int) ((float) mainContainer.baseWidth * s),
               (int) ((float) mainContainer.getTotalHeight() * s));
}

//==============================================================================
void QBXAudioProcessorEditorBase::addGuiSize (const GuiSize& size)
{
    // A later size with the same id replaces the stored one. Id 0 or an empty name is kept out of
    // the chooser, since a ComboBox item id must not be 0.
    guiSizes.set (size.id, size);

    if (size.name.isNotEmpty() && size.id != 0)
        guiSizeComboBox.addItem (size.name, size.id);
}

std::optional<GuiSize> QBXAudioProcessorEditorBase::findGuiSize (int sizeId) const
{
    if (! guiSizes.contains (sizeId))
        return {};

    const auto size = guiSizes[sizeId];

    // A registered size with a scale that is no number or not positive counts as absent.
    if (! std::isfinite (size.scale) || size.scale <= 0.0f)
        return {};

    return size;
}

void QBXAudioProcessorEditorBase::applyGuiSize (int sizeId)
{
    auto size = findGuiSize (sizeId);

    // An unknown or unusable id falls back to defaultGuiSize.
    if (! size.has_value())
        size = findGuiSize (defaultGuiSize);

    if (! size.has_value())
    {
        // nothing usable is registered: keep whatever scale the window has, or its canvas size
        if (editorScale <= 0.0f)
            setEditorScale (1.0f, false);
        return;
    }

    setEditorScale (size->scale, false);
    // The id actually applied is saved, so a bad id is stored as the default's id. The chooser
    // update below sends no notification, or onChange would apply the size again.
    pluginSettings.setGuiSize (size->id);

    // the chooser shows the size the window has, also when another was asked for
    guiSizeComboBox.setSelectedId (size->id, juce::dontSendNotification);
}

void QBXAudioProcessorEditorBase::setBoundsScaled (juce::Component& child, float x, float y, float w, float h)
{
    const auto s = editorScale;
    // Left and top round down and right and bottom round up, so touching children leave no gap. At
    // scale 1.5, x 10 and width 15 give left 15 and right 38, a width of 23.
    const auto left   = (int) std::floor (s * x);
    const auto top    = (int) std::floor (s * y);
    const auto right  = (int) std::ceil (s * w + s * x);
    const auto bottom = (int) std::ceil (s * h + s * y);

    child.setBounds (left, top, right - left, bottom - top);
}

// For example, width 801 at scale 0.5 gives 400.
void QBXAudioProcessorEditorBase::setSizeScaled (juce::Component& child, int w, int h)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode
    child.setBounds (0, 0, (int) std::nearbyint ((float) w * editorScale),
                     (int) std::nearbyint ((float) h * editorScale));
}

juce::String QBXAudioProcessorEditorBase::getWrapperTypeName() const
{
    using Processor = juce::AudioProcessor;

    switch (processor.wrapperType)
    {
        case Processor::wrapperType_Undefined:   return "Undefined";
        case Processor::wrapperType_VST:         return "VST";
        case Processor::wrapperType_VST3:        return "VST3";
        case Processor::wrapperType_AudioUnit:   return "Audio Unit";
        case Processor::wrapperType_AudioUnitv3: return "Audio Unit v3";
        case Processor::wrapperType_AAX:         return "AAX";
        case Processor::wrapperType_Standalone:  return "Standalone";
        case Processor::wrapperType_Unity:       return "Unity";
        // LV2 and any type not listed read "Unknown" on the about box.
        case Processor::wrapperType_LV2:
        default: return "Unknown";
    }
}

//==============================================================================
void QBXAudioProcessorEditorBase::showContextualHelp (juce::Component& source, const juce::String& text)
{
    // An empty text leaves the bubble as it was.
    if (text.isEmpty())
        return;

    juce::AttributedString hint;
    // The hint's font follows the container's width, so it grows with the editor's scale.
    hint.append (text, juce::Font (hintTextHeightRatio * (float) mainContainer.getWidth()), juce::Colour (0xffffffff));

    // the source's bounds as its parent sees them; the bubble lives in the main container, so
    // it points at the control when the control's parent lies at the container's origin
    auto target = source.getBounds();

    // For sliders, the target's top moves down by hitTop and its right edge moves by hitRight.
    if (auto* slider = dynamic_cast<juce::QBXSlider*> (&source))
        target = target.withTop (target.getY() + slider->hitTop)   // height kept at 0 or more
                       .withRight (target.getRight() + slider->hitRight);

    // The new text is laid out before the bubble is positioned, so placement uses its size.
    hintBubble.createLayout (hint);
    hintBubble.setPosition (target);
    hintBubble.show();
}
