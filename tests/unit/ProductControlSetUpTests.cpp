// How the product editor sets up each control: the look-and-feel it draws with (which strip,
// how many frames, run backwards or not), the value suffix, which value bubble it shows, its
// drag sensitivity, typed entry and click-to-step; and the colours of the product's default
// look-and-feel. Every expected value is written down here, from the product's tables.

#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"

#include "BinaryData.h"
#include "ui/lookandfeel/TiltLookAndFeel.h"
#include "ui/lookandfeel/TwoValueSliderLookAndFeel.h"
#include "ui/widgets/QBXImageLoader.h"

using namespace juce;

namespace
{
    /** A look-and-feel as the product's table lists it. */
    struct Look
    {
        enum class Kind { filmstrip, linear, tilt, twoValue, plain };

        const char* name;
        Kind kind;
        // The key and resource are read only for filmstrip kinds; the other looks leave both null,
        // and drawsWith never touches them for those kinds.
        const char* key = nullptr;        // filmstrip kinds: the image key ...
        const char* resource = nullptr;   // ... and the embedded picture registered under it
        // The number of frames the strip must be cut into. It stays zero for non-filmstrip kinds,
        // where drawsWith instead requires the look to carry no strip at all.
        int frames = 0;
        // Compared with the look's own inverted flag only in the filmstrip branch; of the looks
        // listed below, only the vertical switch sets it.
        bool inverted = false;
    };

    using K = Look::Kind;
    // Filmstrip entries list name, kind, image key, embedded resource and frame count, plus
    // inverted where it is true; for example the big knob's strip must have 101 frames and a
    // switch's 2.
    const Look bigKnob { "big knob", K::filmstrip, "BIG_KNOB_RES", "knob_strip_big_png", 101 };
    const Look smallKnob { "small knob", K::filmstrip, "SMALL_KNOB_RES", "knob_strip_small_png", 101 };
    const Look inOutKnob { "in/out knob", K::filmstrip, "IN_OUT_KNOB_RES", "knob_strip_in_out_png", 51 };
    const Look switchLook { "switch", K::filmstrip, "SWITCH_FILMSTRIP", "switch_horizontal_strip_png", 2 };
    const Look verticalSwitch { "vertical switch", K::filmstrip, "VERTICAL_SWITCH_FILMSTRIP", "switch_vertical_strip_png", 2, true };
    const Look knobArc { "knob arc", K::filmstrip, "KNOB_ARC_FILMSTRIP", "big_knob_ring_png", 101 };
    const Look widthKnobArc { "width knob arc", K::filmstrip, "WIDTH_KNOB_ARC_FILMSTRIP", "width_knob_ring_png", 101 };
    const Look meter { "meter", K::filmstrip, "METER_FILMSTRIP", "meter_strip_png", 101 };
    const Look lava { "lava", K::filmstrip, "LAVA_ANIMATION_FILMSTRIP", "lava_animation_strip_png", 16 };
    // These four give only a name and a kind, so key and resource stay null and frames stays zero.
    const Look linearSlider { "linear slider", K::linear };
    const Look tilt { "tilt", K::tilt };
    const Look twoValue { "two-value slider", K::twoValue };
    const Look plain { "plain", K::plain };

    /** The embedded picture as JUCE's image cache holds it: one decoded image per picture,
        which every image made from the same data shares. */
    Image embedded (const char* resource)
    {
        // getNamedResource fills size; an unknown name returns null data, which yields an invalid
        // Image, so any comparison against it in drawsWith reports a failure rather than reading
        // memory.
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resource, size);
        // Going through ImageCache means two calls for the same resource give images sharing one
        // decoded picture, which is what lets drawsWith compare strips with Image's != instead of
        // pixel by pixel.
        return data != nullptr ? ImageCache::getFromMemory (data, size) : Image();
    }

    // Compares images that may have been decoded separately, so their pixels must be read. An
    // invalid image on either side, or sizes that differ, count as different, so two invalid
    // images never match.
    bool samePixels (const Image& a, const Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
            return false;

        // Scans row by row and stops at the first differing pixel.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    /** Whether a component draws with the look the table gives it. */
    ::testing::AssertionResult drawsWith (Component& component, const Look& expected)
    {
        // The look the component resolves, which JUCE takes from the component itself, else a
        // parent, else the default; so the check covers the look the component actually draws
        // with.
        auto& look = component.getLookAndFeel();
        // A tilt look must also pass this cast, because the linear/tilt/plain branch requires both
        // the cast and the tilt class.
        auto* filmstripLook = dynamic_cast<QBXLookAndFeel*> (&look);
        // Both pictures are decoded once here for whichever branch needs them; an unknown resource
        // gives an invalid image, which samePixels then rejects.
        const auto thumb = embedded ("slider_thumb_png");
        const auto track = embedded ("big_horizontal_bar_png");

        switch (expected.kind)
        {
            case K::filmstrip:
            {
                // A TiltLookAndFeel also converts to QBXLookAndFeel, so it is excluded here to
                // keep a tilt look from passing as a filmstrip.
                if (filmstripLook == nullptr || dynamic_cast<TiltLookAndFeel*> (&look) != nullptr)
                    return ::testing::AssertionFailure() << "not a plain filmstrip look";

                // the strip is the picture the key names, cut into the listed frames
                const auto& strip = filmstripLook->filmstrip;
                // Fetched from the loader singleton under the table's key, so the check ties the
                // key to the picture as well as the picture to the look.
                const auto registered = QBXImageLoader::getInstance()->getImage (expected.key, {});

                // Identity, not pixels: the strip must be the very cached image of the resource.
                // An invalid strip fails before any comparison is made.
                if (! strip.image.isValid() || strip.image != embedded (expected.resource))
                    return ::testing::AssertionFailure() << "its strip is not " << expected.resource;
                if (strip.image != registered)
                    return ::testing::AssertionFailure() << "its strip is not the image of " << expected.key;
                // A strip with the right picture but the wrong cut fails here, naming the count it
                // has.
                if (strip.numFrames != expected.frames)
                    return ::testing::AssertionFailure() << strip.numFrames << " frames";
                // Checked for every filmstrip, so a look inverted where the table says not fails
                // just as one left upright where it should be inverted.
                if (filmstripLook->inverted != expected.inverted)
                    return ::testing::AssertionFailure() << "inverted " << filmstripLook->inverted;
                break;
            }

            case K::linear:
            case K::tilt:
            case K::plain:
            {
                // isTilt must equal whether the table asks for tilt, so a tilt look where a linear
                // one is listed fails, and so does the reverse.
                const auto isTilt = dynamic_cast<TiltLookAndFeel*> (&look) != nullptr;

                if (filmstripLook == nullptr || isTilt != (expected.kind == K::tilt))
                    return ::testing::AssertionFailure() << "not the " << expected.name << " look";
                // These looks must carry no strip at all: zero frames and no valid image.
                if (filmstripLook->filmstrip.numFrames != 0 || filmstripLook->filmstrip.image.isValid())
                    return ::testing::AssertionFailure() << "a strip of " << filmstripLook->filmstrip.numFrames << " frames";

                // Linear and tilt looks draw the thumb picture and the plain look none; for plain,
                // any valid thumb fails, and for the others, a thumb differing in a single pixel
                // fails.
                const auto wantsThumb = expected.kind != K::plain;
                if (wantsThumb ? ! samePixels (filmstripLook->thumbImage, thumb) : filmstripLook->thumbImage.isValid())
                    return ::testing::AssertionFailure() << "the wrong thumb";

                // Only the tilt look has the track picture; linear and plain looks must have no
                // valid track image.
                const auto wantsTrack = expected.kind == K::tilt;
                if (wantsTrack ? ! samePixels (filmstripLook->trackImage, track) : filmstripLook->trackImage.isValid())
                    return ::testing::AssertionFailure() << "the wrong track";
                break;
            }

            case K::twoValue:
            {
                // Checked only by its class and its two images, not through QBXLookAndFeel, so the
                // two-value look needs no filmstrip fields.
                auto* range = dynamic_cast<TwoValueSliderLookAndFeel*> (&look);

                if (range == nullptr)
                    return ::testing::AssertionFailure() << "not the two-value look";
                if (! samePixels (range->trackImage, track) || ! samePixels (range->thumbImage, thumb))
                    return ::testing::AssertionFailure() << "the wrong track or thumb";
                break;
            }
        }

        // Reached only when every check for the kind passed; each failure above returns early with
        // a message naming the first mismatch.
        return ::testing::AssertionSuccess();
    }

    enum class Display { popup, bubble, none };   // JUCE's value pop-up, the slider's own bubble, none

    // One row of the table: how to reach the slider within EditorParts, and every setting the test
    // expects of it.
    struct SliderSetUp
    {
        const char* name;
        // A plain function pointer, filled by the SLIDER macro's captureless lambdas, so the table
        // can be a constant built before any editor exists and resolved against each new editor.
        QBXSlider& (*slider) (EditorParts&);
        // Refers to one of the Look constants above, which have static storage and so outlive
        // every use of the table.
        const Look& look;
        Slider::SliderStyle style;
        const char* suffix;
        Display display;
        int dragSensitivity;
        bool typedEntry;
        // True only for the four switches, which are also the only rows with no value display.
        bool stepOnClick;
    };

    // Builds a captureless lambda returning the named EditorParts member by reference; it is
    // undefined right after the table.
    #define SLIDER(member) [] (EditorParts& e) -> QBXSlider& { return e.member; }

    // Short names for the styles keep each row of the table on one line.
    constexpr auto rotary = Slider::RotaryVerticalDrag;
    constexpr auto horizontalRotary = Slider::RotaryHorizontalDrag;
    constexpr auto linear = Slider::LinearHorizontal;
    constexpr auto twoValueStyle = Slider::TwoValueHorizontal;
    // a press's drag speed, in pixels for the whole range: a knob's the slider's own default, a
    // fader's as far as its thumb travels, the width of its box less the thumb's (10), and the
    // filter range's less JUCE's inset of 12 at either end, where its thumbs stop
    constexpr int fullRange = 100;
    // The tilt slider's box of 226 less the 10-pixel thumb gives a drag range of 216 pixels.
    constexpr int tiltTravel = 226 - 10;
    // Each frequency fader's box of 123 less the thumb gives 113.
    constexpr int faderTravel = 123 - 10;
    // The filter range's 230 less 12 at each end gives 206.
    constexpr int rangeTravel = 230 - 2 * 12;

    // Twenty-five rows, which the test asserts, so a row added or dropped here fails the count
    // before any per-slider check runs.
    const SliderSetUp sliders[] {
        { "input", SLIDER (inputSlider), inOutKnob, rotary, " dB", Display::bubble, fullRange, true, false },
        { "output", SLIDER (outputSlider), inOutKnob, rotary, " dB", Display::bubble, fullRange, true, false },
        { "mix", SLIDER (mixSlider), smallKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "filter range", SLIDER (filterRangeSlider), twoValue, twoValueStyle, " Hz", Display::popup, rangeTravel, false, false },
        { "tilt", SLIDER (tiltSlider), tilt, linear, "", Display::bubble, tiltTravel, true, false },
        { "EQ low shelf gain", SLIDER (eqLowShelfGainSlider), smallKnob, rotary, " dB", Display::popup, fullRange, true, false },
        { "EQ mid peak gain", SLIDER (eqMidPeakGainSlider), smallKnob, rotary, " dB", Display::popup, fullRange, true, false },
        { "EQ high shelf gain", SLIDER (eqHighShelfGainSlider), smallKnob, rotary, " dB", Display::popup, fullRange, true, false },
        { "EQ low shelf frequency", SLIDER (eqLowShelfFrequencySlider), smallKnob, rotary, " Hz", Display::popup, fullRange, true, false },
        { "EQ mid peak frequency", SLIDER (eqMidPeakFrequencySlider), smallKnob, rotary, " Hz", Display::popup, fullRange, true, false },
        { "EQ high shelf frequency", SLIDER (eqHighShelfFrequencySlider), smallKnob, rotary, " Hz", Display::popup, fullRange, true, false },
        { "magnitude", SLIDER (magnitudeSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "punch", SLIDER (punchSlider), bigKnob, rotary, "%", Display::bubble, fullRange, true, false },
        { "boost", SLIDER (boostSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "boost frequency", SLIDER (boostFrequencySlider), linearSlider, linear, " Hz", Display::bubble, faderTravel, true, false },
        { "body", SLIDER (bodySlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "heat", SLIDER (heatSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "sizzle", SLIDER (sizzleSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "width", SLIDER (widthSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "width frequency", SLIDER (widthFrequencySlider), linearSlider, linear, " Hz", Display::bubble, faderTravel, true, false },
        { "clip", SLIDER (clipSlider), bigKnob, rotary, "%", Display::popup, fullRange, true, false },
        { "clip mode switch", SLIDER (clipModeSwitch), switchLook, horizontalRotary, "", Display::none, fullRange, true, true },
        { "width high-pass switch", SLIDER (widthHighPassSwitch), switchLook, horizontalRotary, "", Display::none, fullRange, true, true },
        { "polarity switch", SLIDER (polaritySwitch), verticalSwitch, rotary, "", Display::none, fullRange, true, true },
        { "signal flow switch", SLIDER (signalFlowSwitch), verticalSwitch, rotary, "", Display::none, fullRange, true, true },
    };

    #undef SLIDER

    // A control that is not a slider, checked only for the look it draws with.
    struct OtherSetUp
    {
        const char* name;
        Component& (*component) (EditorParts&);
        const Look& look;
    };

    // AT reaches members held by value; AT_PTR dereferences members held through a pointer, so
    // those must be set once EditorParts exists.
    #define AT(member) [] (EditorParts& e) -> Component& { return e.member; }
    #define AT_PTR(member) [] (EditorParts& e) -> Component& { return *e.member; }

    // Eight arcs, two meters, the lava and the expand button; the width arc alone uses the width
    // ring strip, and the expand button must resolve to the plain look.
    const OtherSetUp others[] {
        { "Punch arc", AT (knobArcs.punchArc), knobArc }, { "Boost arc", AT (knobArcs.boostArc), knobArc },
        { "Body arc", AT (knobArcs.bodyArc), knobArc }, { "Heat arc", AT (knobArcs.heatArc), knobArc },
        { "Sizzle arc", AT (knobArcs.sizzleArc), knobArc }, { "Width arc", AT (knobArcs.widthArc), widthKnobArc },
        { "Clip arc", AT (knobArcs.clipArc), knobArc }, { "Magnitude arc", AT (knobArcs.magnitudeArc), knobArc },
        { "input meter", AT_PTR (inputMeter), meter }, { "output meter", AT_PTR (outputMeter), meter },
        { "lava", AT_PTR (lavaFilmstrip), lava }, { "expand button", AT (expandButton), plain },
    };

    #undef AT
    #undef AT_PTR

    /** Which value display a press on the slider brings up. */
    Display displayOnPress (QBXSlider& slider, Component& view)
    {
        // The press lands on the slider's centre, inside its bounds whatever its style.
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        // The handler is called directly, not through a window, so only the slider's own mouse
        // handling runs.
        slider.mouseDown (mouseEventAt (slider, centre));

        auto display = Display::none;
        // JUCE's pop-up and the slider's own bubble are read separately so that having both at
        // once can be told apart from having one.
        auto* juces = slider.getCurrentPopupDisplay();
        auto* own = slider.getOwnPopup();

        // A display counts only when it is the only one present and sits directly in the editor's
        // view container; both at once, or one elsewhere, is reported and returned as none.
        if (juces != nullptr && own == nullptr && juces->getParentComponent() == &view)
            display = Display::popup;
        else if (own != nullptr && juces == nullptr && own->getParentComponent() == &view)
            display = Display::bubble;
        else if (juces != nullptr || own != nullptr)
            ADD_FAILURE() << "JUCE's pop-up " << (juces != nullptr) << ", own bubble " << (own != nullptr)
                          << ", not both in the view";

        // released as after a drag, so that a switch does not step; leaving takes the displays away
        slider.mouseUp (mouseEventAt (slider, centre, ModifierKeys::leftButtonModifier, 1, true));
        // The exit follows the release so that both displays are gone before the next slider in
        // the table is pressed.
        slider.mouseExit (mouseEventAt (slider, centre, {}));
        return display;
    }

    const char* nameOf (Display d)
    {
        // Turns a display into text so that EXPECT_STREQ prints readable names on a mismatch.
        return d == Display::popup ? "JUCE's pop-up" : d == Display::bubble ? "own bubble" : "none";
    }
}

TEST_F (ProductEditorTest, EachSliderIsSetUpAsTheProductListsIt)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    // The view container is the parent that displayOnPress requires of any value display.
    auto& view = editor->mainContainer.viewContainer;
    ASSERT_EQ (std::size (sliders), 25u);

    // The sliders are checked in table order on one editor; each press is released and left again,
    // so no display carries over from one slider to the next.
    for (const auto& s : sliders)
    {
        // Puts the slider's name on every failure reported inside this pass of the loop.
        SCOPED_TRACE (s.name);
        auto& slider = s.slider (parts);

        EXPECT_TRUE (drawsWith (slider, s.look)) << "the " << s.look.name << " look";
        EXPECT_EQ (slider.getSliderStyle(), s.style);
        EXPECT_EQ (slider.getTextValueSuffix(), String (s.suffix));
        EXPECT_EQ (slider.typedEntryEnabled, s.typedEntry);
        EXPECT_EQ (slider.stepOnClick, s.stepOnClick);

        // The press comes first and the sensitivity is read after it, so the value checked is the
        // one in effect once the slider has been pressed.
        EXPECT_STREQ (nameOf (displayOnPress (slider, view)), nameOf (s.display)) << "the value display";
        EXPECT_EQ (slider.getMouseDragSensitivity(), s.dragSensitivity) << "the speed the press dragged at";
    }
}

TEST_F (ProductEditorTest, ArcsMetersLavaAndTheExpandButtonDrawWithTheirLooks)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    // Each component is resolved from the editor's parts and must draw with its listed look.
    for (const auto& o : others)
        EXPECT_TRUE (drawsWith (o.component (parts), o.look)) << o.name << ": the " << o.look.name << " look";
}

TEST_F (ProductEditorTest, TheDefaultLookHasTheProductsColours)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    // Each pair is a JUCE colour id and its expected ARGB value, alpha included.
    const std::pair<int, uint32> colours[] {
        { AlertWindow::backgroundColourId, 0xff17191a },
        { AlertWindow::outlineColourId, 0xffdbdbdb },
        { AlertWindow::textColourId, 0xffaaaaaa },
        { TextEditor::backgroundColourId, 0xff17191a },
        { TextEditor::outlineColourId, 0xff969696 },
        { TextEditor::highlightColourId, 0xff969696 },
        { TextButton::buttonColourId, 0xff17191a },
        { TextButton::buttonOnColourId, 0xff595a5b },
        { TextButton::textColourOffId, 0xffaaaaaa },
        { TextButton::textColourOnId, 0xffaaaaaa },
        { ComboBox::backgroundColourId, 0xff17191a },
        { Label::textColourId, 0xff747d81 },
        { PopupMenu::backgroundColourId, 0xdc2a2a2a },
        { PopupMenu::highlightedBackgroundColourId, 0xff464646 },
    };

    // what every component without a look of its own draws with while the editor is open
    auto& look = LookAndFeel::getDefaultLookAndFeel();
    // The default look must be the very object the editor owns, so these colours are the ones its
    // components see while it is open.
    ASSERT_EQ (&look, parts.defaultLookAndFeel.get());

    // Compared as whole Colours, so the alpha must match too; the id is printed in hex to identify
    // the failing row.
    for (const auto& [id, colour] : colours)
        EXPECT_EQ (look.findColour (id), Colour (colour)) << "colour id 0x" << String::toHexString (id);
}
