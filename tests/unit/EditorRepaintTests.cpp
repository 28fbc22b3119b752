// What the window shows is true: after any sequence of changes (the host's, from the message
// thread and from a thread of its own, the user's, ticks, window sizes, the extra panel, the
// animation), the editor painted only where it asked to be repainted, onto a screen that keeps
// what was painted before, as a window does, equals the editor painted whole. And no picture
// is resampled where it is drawn, which would make its pixels depend on the area painted.

#include "support/EditorPlaces.h"
#include "support/PanelRender.h"
#include "support/PictureDifferences.h"
#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "processor/ParameterIDs.h"
#include "ui/widgets/RowBlendingRenderer.h"

#include <cstring>
#include <optional>
#include <set>
#include <thread>

using namespace juce;
using namespace ProductEditorFixture;

namespace
{
    // its window must not take another test's pointer or be covered by another test's window
    const bool ownDisplayForEditorRepaints = useOwnXServerFor ("EditorRepaints");

    /** The product editor ticked by the test alone: an editor in no window ticks on a timer of
        its own, at times the test does not choose. */
    struct SteppedEditor : KestruneMorvekAudioProcessorEditor
    {
        using KestruneMorvekAudioProcessorEditor::KestruneMorvekAudioProcessorEditor;

        void onTimer() override
        {
            if (ticking)
                KestruneMorvekAudioProcessorEditor::onTimer();
        }

        void tick()
        {
            ticking = true;
            onTimer();
            ticking = false;
        }

    private:
        bool ticking = false;
    };

    /** The window's renderer, as the editor's default look-and-feel makes it for a window. */
    std::unique_ptr<LowLevelGraphicsContext> windowContext (const Image& image, Point<int> origin, const RectangleList<int>& areas)
    {
        return LookAndFeel::getDefaultLookAndFeel().createGraphicsContext (image, origin, areas);
    }

    /** What a window shows of the editor: its pixels stay until it is painted again, only
        where the editor asked for it, as JUCE's window on Linux paints: the areas asked for
        since the last paint, gathered in one list, painted into a buffer the size of their
        bounds with an origin that moves the window onto it, then copied to the screen (all of
        the window after a change of size, as a window repaints itself whole then). */
    class Screen : private CachedComponentImage
    {
    public:
        explicit Screen (Component& shownEditor) : editor (shownEditor) {}

        /** Makes it the editor's: the editor owns it from here. */
        static Screen& showing (Component& editor)
        {
            auto* screen = new Screen (editor);
            editor.setCachedComponentImage (screen);
            screen->shows = screen->paintedWhole();
            screen->asked.clear();
            return *screen;
        }

        /** Paints what was asked for since the last paint. */
        void paintAsked()
        {
            if (shows.getBounds() != editor.getLocalBounds())
                asked = editor.getLocalBounds();

            if (asked.isEmpty())
                return;

            if (asked.containsRectangle (editor.getLocalBounds()))
            {
                shows = paintedWhole();
                asked.clear();
                return;
            }

            const auto bounds = asked.getBounds();

            // the buffer holds what it held, here a colour nothing in the editor draws
            Image buffer (Image::ARGB, bounds.getWidth(), bounds.getHeight(), false, SoftwareImageType());
            buffer.clear (buffer.getBounds(), Colour (0xffff00ff));

            {
                auto areas = asked;
                areas.offsetAll (-bounds.getPosition());
                const auto context = windowContext (buffer, -bounds.getPosition(), areas);
                Graphics g (*context);
                editor.paintEntireComponent (g, true);
            }

            const Image::BitmapData from (buffer, Image::BitmapData::readOnly);
            const Image::BitmapData to (shows, Image::BitmapData::readWrite);

            for (const auto& area : asked)
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    std::memcpy (to.getPixelPointer (area.getX(), y),
                                 from.getPixelPointer (area.getX() - bounds.getX(), y - bounds.getY()),
                                 (size_t) (area.getWidth() * to.pixelStride));

            asked.clear();
        }

        /** The editor painted whole, as a window paints it when it opens. */
        Image paintedWhole() const
        {
            Image image (Image::ARGB, editor.getWidth(), editor.getHeight(), true, SoftwareImageType());
            const auto context = windowContext (image, {}, image.getBounds());
            Graphics g (*context);
            editor.paintEntireComponent (g, true);
            return image;
        }

        const Image& shown() const noexcept { return shows; }

    private:
        void paint (Graphics&) override {}
        bool invalidateAll() override { asked = editor.getLocalBounds(); return false; }
        bool invalidate (const Rectangle<int>& area) override { asked.add (area); return false; }
        void releaseResources() override {}

        Component& editor;
        Image shows;
        RectangleList<int> asked;
    };

    /** The window's renderer, noting where it is given a picture that does not land on whole
        pixels: JUCE resamples such a picture run by run, as the clip cuts the runs. */
    struct ResamplingNoted : QBX::RowBlendingRenderer
    {
        using RowBlendingRenderer::RowBlendingRenderer;

        void drawImage (const Image& picture, const AffineTransform& transform) override
        {
            const auto t = stack->transform.getTransformWith (transform);

            if (! isCopied (t, stack->interpolationQuality) && stack->clip != nullptr && ! stack->clip->getClipBounds().isEmpty())
                resampled.push_back (picture.getBounds().toFloat().transformedBy (t).getSmallestIntegerContainer());

            RowBlendingRenderer::drawImage (picture, transform);
        }

        std::vector<Rectangle<int>> resampled;
    };

    bool samePixels (const Image& a, const Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        const Image::BitmapData pa (a, Image::BitmapData::readOnly), pb (b, Image::BitmapData::readOnly);

        for (int y = 0; y < pa.height; ++y)
            if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (pa.width * pa.pixelStride)) != 0)
                return false;

        return true;
    }

    /** A step of a sequence: what a person, the host or the editor's own tick does. */
    struct Sequence
    {
        Sequence (SteppedEditor& e, LevelledProcessor& p) : editor (e), processor (p), parts (e) {}

        SteppedEditor& editor;
        LevelledProcessor& processor;
        EditorParts parts;
        Random random { 20261216 };
        std::optional<HeldDrag> drag;
        bool shiftDown = false;

        static String nameOf (QBXSlider& slider)
        {
            auto* parameter = slider.getParameter();
            return parameter != nullptr ? parameter->getName (30) : String ("a control");
        }

        AudioProcessorParameter& anyParameter()
        {
            const auto& all = processor.getParameters();
            return *all[random.nextInt (all.size())];
        }

        /** The controls a person drags here: those whose value bubble goes with the release
            (JUCE's own pop-up of the other knobs lingers on a timer, which would make the
            sequence depend on the clock), and the switches. */
        QBXSlider& draggable()
        {
            QBXSlider* sliders[] { &parts.inputSlider, &parts.outputSlider, &parts.punchSlider, &parts.tiltSlider,
                                   &parts.boostFrequencySlider, &parts.widthFrequencySlider, &parts.clipModeSwitch,
                                   &parts.widthHighPassSwitch, &parts.signalFlowSwitch };
            return *sliders[random.nextInt ((int) std::size (sliders))];
        }

        QBXSlider& anySlider()
        {
            std::vector<QBXSlider*> sliders;

            for (auto* c : editor.mainContainer.viewContainer.getChildren())
                if (auto* slider = dynamic_cast<QBXSlider*> (c); slider != nullptr && ! slider->isTwoValue())
                    sliders.push_back (slider);

            return *sliders[(size_t) random.nextInt ((int) sliders.size())];
        }

        String next()
        {
            switch (random.nextInt (14))
            {
                case 0: case 1:
                {
                    auto& p = anyParameter();
                    p.setValueNotifyingHost (random.nextFloat());
                    return "the host set " + p.getName (30) + " on the message thread";
                }
                case 2: case 3:
                {
                    auto& p = anyParameter();
                    const auto v = random.nextFloat();
                    std::thread ([&p, v] { p.setValueNotifyingHost (v); }).join();
                    return "the host set " + p.getName (30) + " on its own thread";
                }
                case 4:
                    dispatchPendingMessages();
                    return "the message loop ran what was posted";
                case 5: case 6:
                    // below full scale: a lit clip light goes dark by the clock
                    processor.setLevels (0.99f * random.nextFloat(), 0.99f * random.nextFloat());
                    editor.tick();
                    return "a tick";
                case 7:
                {
                    auto& slider = anySlider();
                    slider.setValue (slider.proportionOfLengthToValue (random.nextDouble()), sendNotificationSync);
                    return "the user turned " + nameOf (slider);
                }
                case 8:
                    if (drag.has_value())
                    {
                        if (random.nextBool())
                        {
                            drag.reset();
                            return "the user let go";
                        }

                        drag->moveTo ({ random.nextFloat() * 40.0f, random.nextFloat() * 200.0f - 100.0f });
                        return "the user dragged";
                    }
                    else
                    {
                        auto& slider = draggable();
                        drag.emplace (slider, slider.getLocalBounds().getCentre().toFloat());
                        return "the user pressed " + nameOf (slider);
                    }
                case 9:
                {
                    auto& slider = anySlider();

                    if (random.nextBool())
                    {
                        editor.mouseExit (mouseEventAt (slider, { 1.0f, 1.0f }, {}));
                        return "the mouse left " + nameOf (slider);
                    }

                    editor.mouseEnter (mouseEventAt (slider, { 1.0f, 1.0f }, {}));
                    return "the mouse came onto " + nameOf (slider);
                }
                case 10:
                    shiftDown = ! shiftDown;
                    editor.modifierKeysChanged (ModifierKeys (shiftDown ? ModifierKeys::shiftModifier : 0));
                    return shiftDown ? "Shift pressed" : "Shift let go";
                case 11:
                {
                    const auto id = 1 + random.nextInt (3);
                    editor.guiSizeComboBox.setSelectedId (id, sendNotificationSync);
                    return "size " + String (id);
                }
                case 12:
                    editor.buttonClicked (&parts.expandButton);
                    return "the panel opened or closed";
                default:
                    editor.setAnimationEnabled (! parts.animationEnabled);
                    return "the animation switched";
            }
        }
    };
}

using EditorRepaints = ProductEditorTest;

TEST_F (EditorRepaints, noPictureIsResampledWhereItIsDrawn)
{
    // everything that shows at rest: the extra panel, the Width frequency slot, a hint, the
    // lava moving, at each size. (A value bubble, shown while the mouse holds a control,
    // is JUCE's bubble with its drop shadow, which JUCE draws into an image of its own and
    // resamples onto the window.)
    setParameter (processor, paramWidthUseHighPass, 1.0f);
    auto editor = openEditor();
    EditorParts parts (*editor);
    editor->setAnimationEnabled (true);
    editor->buttonClicked (&parts.expandButton);
    editor->mouseEnter (mouseEventAt (parts.widthSlider, { 1.0f, 1.0f }, {}));
    processor.setLevels (0.5f, 0.7f);

    for (const auto size : { 1, 2, 3 })
    {
        SCOPED_TRACE ("size " + String (size));
        editor->guiSizeComboBox.setSelectedId (size, sendNotificationSync);
        editor->onTimer();

        Image image (Image::ARGB, editor->getWidth(), editor->getHeight(), true, SoftwareImageType());
        ResamplingNoted context (image, {}, image.getBounds());
        {
            Graphics g (context);
            editor->paintEntireComponent (g, true);
        }

        ASSERT_TRUE (parts.widthFrequencyBaseComponent.isVisible());
        EditorPlaces::PlaceNames names (*editor);

        for (const auto& area : context.resampled)
            ADD_FAILURE() << "resampled where it is drawn: a picture at " << area.toString() << " (" << names (area.getCentre()) << ")";
    }
}

TEST_F (EditorRepaints, afterAnySequenceTheWindowShowsWhatAWholePaintShows)
{
    // in a window of its own, beside the pointer: only a showing component repaints where a
    // child it loses was
    SteppedEditor editor (processor, processor.getParameterTree());
    editor.setTopLeftPosition (besideTheServersPointer());
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& screen = Screen::showing (editor);
    Sequence sequence (editor, processor);
    std::set<std::pair<int, bool>> paintedAt;   // size and animation

    const auto check = [&] (int step, const String& what)
    {
        screen.paintAsked();
        paintedAt.insert ({ editor.guiSizeComboBox.getSelectedId(), sequence.parts.animationEnabled });

        const auto whole = screen.paintedWhole();

        if (samePixels (screen.shown(), whole))
            return true;

        EditorPlaces::PlaceNames names (editor);
        keepRenderForLooking (screen.shown(), "repaints-shown");
        keepRenderForLooking (markedDifferences (screen.shown(), whole, 0), "repaints-differences");
        ADD_FAILURE() << "after step " << step << " (" << what << ") at size " << editor.guiSizeComboBox.getSelectedId()
                      << " the window differs from a whole paint in "
                      << describe (differingRegions (screen.shown(), whole, 0, std::ref (names)));
        return false;
    };

    // before the editor's first tick as well
    setParameter (processor, paramBody, 80.0f);

    if (! check (-1, "the host set Body on the message thread before the first tick"))
        return;

    constexpr int steps = 400;

    for (int step = 0; step < steps; ++step)
    {
        const auto what = sequence.next();

        // the window paints at its next refresh, which may come after further changes
        if (sequence.random.nextBool() && ! check (step, what))
            return;
    }

    sequence.drag.reset();
    editor.tick();
    check (steps, "at rest");

    for (const auto size : { 1, 2, 3 })
        for (const auto animation : { false, true })
            EXPECT_TRUE (paintedAt.count ({ size, animation }) > 0) << "the sequence never painted at size " << size
                                                                  << " with the animation " << (animation ? "on" : "off");
}
