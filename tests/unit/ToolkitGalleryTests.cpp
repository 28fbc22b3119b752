// One of each control of the toolkit in a window, drawn with the editor's own pictures: every
// control draws where it is placed, and the picture is kept for a person to look at
// (MORVEK_PANEL_RENDERS=folder keeps toolkit-gallery.png).

#include "BinaryData.h"

#include "ui/attachments/QBXButtonAttachment.h"
#include "ui/attachments/QBXSliderAttachment.h"
#include "ui/lookandfeel/QBXLookAndFeel.h"
#include "ui/lookandfeel/TiltLookAndFeel.h"
#include "ui/lookandfeel/TwoValueSliderLookAndFeel.h"
#include "ui/widgets/BubbleMessageComponent.h"
#include "ui/widgets/ClippingIndicatorComponent.h"
#include "ui/widgets/ConcertinaPanel.h"
#include "ui/widgets/FilmstripComponent.h"
#include "ui/widgets/QBXArrowButton.h"
#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXLabel.h"
#include "ui/widgets/QBXTextButton.h"
#include "ui/widgets/RotatedText.h"

#include "support/ControlFixture.h"
#include "support/PanelRender.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // Decodes an embedded image from memory; the size is cast to size_t for the loader.
    Image picture (const void* data, int size)   { return ImageFileFormat::loadFrom (data, (size_t) size); }

    /** The editor's filmstrips under the editor's keys. */
    bool registerEditorStrips()
    {
        // A function-local static runs the registration once per process, however many galleries
        // are built, and later calls return the stored true.
        static const bool registered = []
        {
            auto* loader = QBXImageLoader::getInstance();
            // Each strip is registered under the name that a look below loads by, so a name
            // changed on one side only leaves that look without its strip.
            loader->addImage ("BIG_KNOB_RES", BinaryData::knob_strip_big_png, BinaryData::knob_strip_big_pngSize);
            loader->addImage ("SMALL_KNOB_RES", BinaryData::knob_strip_small_png, BinaryData::knob_strip_small_pngSize);
            loader->addImage ("IN_OUT_KNOB_RES", BinaryData::knob_strip_in_out_png, BinaryData::knob_strip_in_out_pngSize);
            loader->addImage ("KNOB_ARC_FILMSTRIP", BinaryData::big_knob_ring_png, BinaryData::big_knob_ring_pngSize);
            loader->addImage ("WIDTH_KNOB_ARC_FILMSTRIP", BinaryData::width_knob_ring_png, BinaryData::width_knob_ring_pngSize);
            loader->addImage ("LAVA_ANIMATION_FILMSTRIP", BinaryData::lava_animation_strip_png, BinaryData::lava_animation_strip_pngSize);
            loader->addImage ("METER_FILMSTRIP", BinaryData::meter_strip_png, BinaryData::meter_strip_pngSize);
            loader->addImage ("SWITCH_FILMSTRIP", BinaryData::switch_horizontal_strip_png, BinaryData::switch_horizontal_strip_pngSize);
            loader->addImage ("VERTICAL_SWITCH_FILMSTRIP", BinaryData::switch_vertical_strip_png, BinaryData::switch_vertical_strip_pngSize);
            return true;
        }();
        return registered;
    }

    // Sets the bubble colours, opacity, outline and corners that the test gives to each slider
    // look.
    void productBubbleStyle (QBXLookAndFeel& look)
    {
        look.bubbleOutlineColour = Colour (0xffffffff);
        look.bubbleFillColour = Colour (0xff000000);
        look.bubbleOpacity = 0.2f;
        look.bubbleOutlineThickness = 0.0f;
        look.bubbleCornerSize = 10;
    }

    /** Differs from the ground somewhere in the area: something was drawn there. */
    bool drawnIn (const Image& image, Rectangle<int> area, Colour ground)
    {
        // The area is clipped to the image first, so a control whose bounds extend past the
        // picture reads only real pixels.
        const auto clipped = area.getIntersection (image.getBounds());
        for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
            for (int x = clipped.getX(); x < clipped.getRight(); ++x)
                if (image.getPixelAt (x, y) != ground)
                    return true;
        return false;
    }

    // The ground colour the gallery paints and the colour against which drawnIn judges what was
    // drawn.
    constexpr uint32 ground = 0xff17191a;

    /** The gallery: a panel on the editor's ground with one of each control. */
    struct Gallery : QBXComponentBase
    {
        // Builds every control in turn and fixes each one's position. Several steps depend on an
        // earlier one: the size comes first, clipOff copies clipOn's images, the hint is placed
        // against the right arrow's bounds, and the knob popup is set up last.
        Gallery()
        {
            setOpaque (true);
            setSize (1345, 620);   // first: bubbles place themselves within the space of their parent

            const auto thumb = std::pair { BinaryData::slider_thumb_png, BinaryData::slider_thumb_pngSize };
            // The linear and tilt looks are named dummy and get their track image assigned below
            // instead of loading a strip.
            linearLook = std::make_unique<QBXLookAndFeel> ("dummy", 60, false, thumb.first, thumb.second);
            tiltLook = std::make_unique<TiltLookAndFeel> ("dummy", 60, false, thumb.first, thumb.second);
            const auto bar = picture (BinaryData::big_horizontal_bar_png, BinaryData::big_horizontal_bar_pngSize);
            linearLook->trackImage = bar;
            tiltLook->trackImage = bar;
            tiltLook->thumbOffsetY = 10;
            // The two-value look is created from the track image and the thumb image rather than
            // from a registered strip.
            twoValueLook = TwoValueSliderLookAndFeel::create (bar, picture (thumb.first, thumb.second));
            twoValueLook->thumbOffsetY = 10;

            // The cast gives every entry of the braced list the same pointer type, which a range
            // for over such a list requires. The two-value look is left out of this styling.
            for (QBXLookAndFeel* look : { bigLook.get(), smallLook.get(), inOutLook.get(), linearLook.get(), (QBXLookAndFeel*) tiltLook.get() })
                productBubbleStyle (*look);

            // Sets up a rotary knob with the given look, places it and ties it to the processor's
            // parameter with the given id. The attachment is stored so that it lives as long as
            // the gallery.
            auto knob = [this] (QBXSlider& s, const String& id, QBXLookAndFeel& look, Rectangle<int> area)
            {
                QBXSlider::setUpCommon (s, this, &look, Slider::RotaryVerticalDrag);
                s.setBounds (area);
                attachments.push_back (makeSliderAttachment (processor.tree, id, s));
            };

            knob (bigKnob, "drive", *bigLook, { 40, 120, 160, 160 });
            knob (smallKnob, "long", *smallLook, { 260, 120, 102, 102 });
            knob (inOutKnob, "freq", *inOutLook, { 400, 120, 54, 54 });

            // The arc and width-arc filmstrips are placed around and behind the big knob and the
            // little one.
            arc.setLookAndFeel (arcLook.get());
            addAndMakeVisible (arc);
            arc.setBounds (25, 105, 190, 190);
            arc.setValue (0.25f);

            widthArc.setLookAndFeel (widthArcLook.get());
            addAndMakeVisible (widthArc);
            widthArc.setBounds (480, 100, 190, 190);
            widthArc.setValue (0.8f);

            // The mode switch and the stage switch below attach to the same parameter id.
            QBXSlider::setUpCommon (modeSwitch, this, switchLook.get(), Slider::RotaryHorizontalDrag);
            modeSwitch.stepOnClick = true;
            modeSwitch.setBounds (400, 200, 28, 12);
            attachments.push_back (makeSliderAttachment (processor.tree, "on", modeSwitch));

            QBXSlider::setUpCommon (verticalSwitch, this, verticalSwitchLook.get(), Slider::RotaryVerticalDrag);
            verticalSwitch.stepOnClick = true;
            verticalSwitch.setBounds (440, 200, 12, 28);
            // The vertical switch has no attachment, so it gets a two-position range with a step
            // of 1 here.
            verticalSwitch.setRange (0.0, 1.0, 1.0);

            QBXSlider::setUpCommon (fader, this, linearLook.get(), Slider::LinearHorizontal);
            fader.thumbWidth = 10;
            fader.thumbHeight = 20;
            fader.setBounds (40, 320, 230, 40);
            fader.setRange (0.0, 100.0);
            fader.setValue (60.0);

            QBXSlider::setUpCommon (tilt, this, tiltLook.get(), Slider::LinearHorizontal);
            tilt.setBounds (40, 370, 230, 40);
            tilt.setRange (-6.0, 6.0);
            tilt.setValue (-3.0);

            QBXSlider::setUpCommon (range, this, twoValueLook.get(), Slider::TwoValueHorizontal);
            range.thumbWidth = 10;
            range.thumbHeight = 20;
            range.setBounds (40, 420, 230, 40);
            // A skew of 0.3 on 20 to 20000 spreads the low frequencies over more of the track, and
            // the two thumbs start at 80 and 6000.
            range.setRange (20.0, 20000.0);
            range.setSkewFactor (0.3);
            range.setMinAndMaxValues (80.0, 6000.0);

            meter.setLookAndFeel (meterLook.get());
            addAndMakeVisible (meter);
            meter.setBounds (1210, 100, 114, 475);
            meter.setValue (0.72f);

            lava.setLookAndFeel (lavaLook.get());
            addAndMakeVisible (lava);
            lava.setBounds (830, 100, 365, 365);
            lava.setValue (0.4f);

            clipOn.setImages (picture (BinaryData::clip_indicator_on_png, BinaryData::clip_indicator_on_pngSize),
                              picture (BinaryData::clip_indicator_off_png, BinaryData::clip_indicator_off_pngSize));
            // Reuses clipOn's images, so clipOn must be given its images first.
            clipOff.setImages (clipOn.onImage, clipOn.offImage);
            addAndMakeVisible (clipOn);
            addAndMakeVisible (clipOff);
            clipOn.setBounds (300, 320, 32, 32);
            clipOff.setBounds (340, 320, 32, 32);
            // Only clipOn is lit; the test compares the two centres to see that lit and unlit look
            // different.
            clipOn.setClipped (true, false);

            QBXSimpleImageButton::setUpCommon (stageSwitch, this,
                                               picture (BinaryData::power_button_off_png, BinaryData::power_button_off_pngSize),
                                               picture (BinaryData::power_button_off_png, BinaryData::power_button_off_pngSize),
                                               picture (BinaryData::power_button_idle_png, BinaryData::power_button_idle_pngSize));
            stageSwitch.setClickingTogglesState (true);
            stageSwitch.setTopLeftPosition (390, 325);
            // Created after the button is set up, so the attachment takes hold of a button that
            // already toggles.
            stageAttachment = std::make_unique<QBXSimpleImageButton::ButtonAttachment> (processor.tree, "on", stageSwitch);

            setUpStyledLabel (caption, this, "PUNCH", Colour (0xff969696), 16.0f, Justification::topLeft);
            caption.setBounds (40, 285, 160, 20);
            setUpLabel (plainLabel, this, "-10", Justification::right);
            plainLabel.setColour (Label::textColourId, Colour (0xff747d81));
            plainLabel.setBounds (640, 180, 50, 16);

            sectionTitle.text = "FILTER";
            sectionTitle.colour = Colour (0xff747d81);
            addAndMakeVisible (sectionTitle);
            // The title is taller than it is wide, as in the editor.
            sectionTitle.setBounds (280, 370, 50, 70);   // the size the editor gives its section titles

            addAndMakeVisible (textButton);
            textButton.setBounds (320, 480, 120, 32);
            addAndMakeVisible (left);
            addAndMakeVisible (right);
            left.setBounds (520, 480, 32, 32);
            right.setBounds (560, 480, 32, 32);

            concertina.setBounds (40, 480, 230, 90);
            addAndMakeVisible (concertina);
            for (auto* p : { &panelA, &panelB })
            {
                // Each panel may shrink to 20 and grow to 60 pixels.
                concertina.addPanel (-1, p, false);
                concertina.setPanelSizeLimits (p, 20, 60);
            }
            panelA.setColour (Label::backgroundColourId, Colour (0xff464646));
            panelB.setColour (Label::backgroundColourId, Colour (0xff595959));
            panelA.setText ("Panel A", dontSendNotification);
            panelB.setText ("Panel B", dontSendNotification);
            concertina.togglePanel (&panelA);
            // Passing true moves the panels to their final positions at once, so the render shows
            // the finished layout rather than a frame of the animation.
            concertina.animator.cancelAllAnimations (true);

            // Added hidden; showAt below places and shows it.
            addChildComponent (hint);
            hint.setColour (BubbleComponent::backgroundColourId, Colour (0xff000000));
            hint.setColour (BubbleComponent::outlineColourId, Colour (0xffffffff));
            // long enough to wrap: two balanced lines, below the arrows where it covers no other control
            AttributedString text;
            text.append ("Drive of the first stage: turn it up from clean through warm to heavy saturation, "
                         "then trim the level with the output knob", Font (19.5f), Colours::white);
            hint.setAllowedPlacement (BubbleComponent::below);
            // The bubble is placed against the right arrow's bounds, so the arrow must be placed
            // before this call.
            hint.showAt (right.getBounds(), text);

            bigKnob.ownPopupEnabled = true;
            bigKnob.ownPopupParent = this;
            // JUCE's own popup display is switched off, and the knob's own popup is shown instead
            // with the gallery as its parent.
            bigKnob.setPopupDisplayEnabled (false, false, nullptr, 2000);
            bigKnob.createOwnPopup();
        }

        // Takes the popup, the attachments and every look reference off the controls, in that
        // order, before the members themselves are destroyed.
        ~Gallery() override
        {
            bigKnob.destroyOwnPopup();
            stageAttachment.reset();
            attachments.clear();

            for (auto* s : { &bigKnob, &smallKnob, &inOutKnob, &modeSwitch, &verticalSwitch, &fader, &tilt, &range })
            {
                s->setLookAndFeel (nullptr);
                // Each slider's value editor holds its own look reference and is cleared
                // separately.
                s->valueEditor->setLookAndFeel (nullptr);
            }

            for (auto* f : { &arc, &widthArc, &meter, &lava })
                f->setLookAndFeel (nullptr);
        }

        void paint (Graphics& g) override { g.fillAll (Colour (ground)); }

        // Members are built in declaration order, so this must stay above the looks that load the
        // registered strips.
        const bool stripsRegistered = registerEditorStrips();   // before the looks load them
        ControlFixtureProcessor processor;
        // The number after the name is the frame count, and the flag marks the vertical-switch
        // strip as the only one registered with true.
        std::unique_ptr<QBXLookAndFeel> bigLook = std::make_unique<QBXLookAndFeel> ("BIG_KNOB_RES", 101, false);
        std::unique_ptr<QBXLookAndFeel> smallLook = std::make_unique<QBXLookAndFeel> ("SMALL_KNOB_RES", 101, false);
        std::unique_ptr<QBXLookAndFeel> inOutLook = std::make_unique<QBXLookAndFeel> ("IN_OUT_KNOB_RES", 51, false);
        std::unique_ptr<QBXLookAndFeel> arcLook = std::make_unique<QBXLookAndFeel> ("KNOB_ARC_FILMSTRIP", 101, false);
        std::unique_ptr<QBXLookAndFeel> widthArcLook = std::make_unique<QBXLookAndFeel> ("WIDTH_KNOB_ARC_FILMSTRIP", 101, false);
        std::unique_ptr<QBXLookAndFeel> meterLook = std::make_unique<QBXLookAndFeel> ("METER_FILMSTRIP", 101, false);
        std::unique_ptr<QBXLookAndFeel> lavaLook = std::make_unique<QBXLookAndFeel> ("LAVA_ANIMATION_FILMSTRIP", 16, false);
        std::unique_ptr<QBXLookAndFeel> switchLook = std::make_unique<QBXLookAndFeel> ("SWITCH_FILMSTRIP", 2, false);
        std::unique_ptr<QBXLookAndFeel> verticalSwitchLook = std::make_unique<QBXLookAndFeel> ("VERTICAL_SWITCH_FILMSTRIP", 2, true);
        std::unique_ptr<QBXLookAndFeel> linearLook;
        std::unique_ptr<TiltLookAndFeel> tiltLook;
        std::unique_ptr<TwoValueSliderLookAndFeel> twoValueLook;

        QBXSlider bigKnob, smallKnob, inOutKnob, modeSwitch, verticalSwitch, fader, tilt, range;
        QBX::FilmstripComponent arc, widthArc, meter, lava;
        QBX::ClippingIndicatorComponent clipOn, clipOff;
        QBXSimpleImageButton stageSwitch;
        QBXLabel caption, plainLabel, panelA, panelB;
        QBX::RotatedText sectionTitle;
        QBXTextButton textButton { "Save" };
        QBXArrowButton left { "previous", false, Colours::white, QBXArrowButton::openChevron };
        QBXArrowButton right { "next", true, Colours::white, QBXArrowButton::closedTriangle };
        QBX::ConcertinaPanel concertina;
        QBX::BubbleMessageComponent hint;

        // Declared after the controls, so even without the explicit clear in the destructor the
        // attachments would be destroyed before the controls they refer to.
        std::vector<std::unique_ptr<QBXSlider::SliderAttachment>> attachments;
        std::unique_ptr<QBXSimpleImageButton::ButtonAttachment> stageAttachment;
    };
}

TEST (ToolkitGallery, everyControlDrawsWhereItIsPlaced)
{
    Gallery gallery;
    // The frame sizes match the bounds the gallery gives: 160 for the big knob, and 475 for the
    // height of the meter.
    ASSERT_EQ (gallery.bigLook->filmstrip.frameWidth, 160) << "the editor's knob strip";
    ASSERT_EQ (gallery.meterLook->filmstrip.frameHeight, 475);

    const auto image = renderPanel (gallery);
    keepRenderForLooking (image, "toolkit-gallery");

    // Cutting 15 pixels from the top removes the part of the bubble's bounds that reaches up to
    // its arrow, leaving the body.
    const auto hintBody = gallery.hint.getBounds().withTrimmedTop (15);

    for (Component* c : std::initializer_list<Component*> {
             &gallery.bigKnob, &gallery.smallKnob, &gallery.inOutKnob, &gallery.arc, &gallery.widthArc,
             &gallery.modeSwitch, &gallery.verticalSwitch, &gallery.fader, &gallery.tilt, &gallery.range,
             &gallery.meter, &gallery.lava, &gallery.clipOn, &gallery.clipOff, &gallery.stageSwitch,
             &gallery.caption, &gallery.plainLabel, &gallery.sectionTitle, &gallery.textButton,
             &gallery.left, &gallery.right, &gallery.concertina, &gallery.hint })
    {
        EXPECT_TRUE (drawnIn (image, c->getBounds(), Colour (ground))) << c->getName() << " at " << c->getBounds().toString();

        // the bubble's bounds reach up to its arrow's tip, at the height of the row it points at
        if (c != &gallery.hint && c != &gallery.right)
            EXPECT_FALSE (hintBody.intersects (c->getBounds())) << "the hint hides " << c->getBounds().toString();
    }

    ASSERT_NE (gallery.bigKnob.getOwnPopup(), nullptr);
    // The popup must be drawn inside its own bounds too, so it has to be a visible child of the
    // gallery.
    EXPECT_TRUE (drawnIn (image, gallery.bigKnob.getOwnPopup()->getBounds(), Colour (ground)));
    EXPECT_NE (image.getPixelAt (gallery.clipOn.getBounds().getCentreX(), gallery.clipOn.getBounds().getCentreY()),
               image.getPixelAt (gallery.clipOff.getBounds().getCentreX(), gallery.clipOff.getBounds().getCentreY()))
        << "lit and dark clip lights look different";
}
