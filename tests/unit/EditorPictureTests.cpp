// The product editor as a person sees it: drawn at a fixed state (every control away from its
// default, the extra panel open, fixed levels, the animation off, the Width hint showing) at
// each window size and compared with the reference pictures in tests/references. A failure
// names the places of the layout whose pixels differ. The editor's warning box, in the
// product's look, has a reference picture of its own.
//
// After a deliberate change to the art or the layout, tools/make_editor_pictures.sh draws the
// references again. MORVEK_EDITOR_PICTURES names a folder that receives the pictures drawn
// here; MORVEK_PANEL_RENDERS one that receives, on a failure, the picture and its differences.

#include "support/EditorPlaces.h"
#include "support/PanelRender.h"
#include "support/PictureDifferences.h"
#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"

#include "processor/ParameterIDs.h"
#include "ui/product/KestruneMorvekDefaultLookAndFeel.h"

#include <cmath>
#include <cstdlib>
#include <map>

using namespace juce;
using namespace ProductEditorFixture;

namespace
{
    struct Size { int id; const char* name; };
    const Size sizes[] { { 1, "small" }, { 2, "medium" }, { 3, "large" } };

    [[maybe_unused]] void PrintTo (const Size& size, std::ostream* out) { *out << size.name; }

    // What tells two builds of the same drawing apart (another compiler's rounding at the edge
    // of a glyph or a resampled picture) stays within a few levels (GCC's Release build and
    // clang's sanitizer build draw the same bytes); a knob one frame on, a switch the other
    // way or another strip moves pixels by well over a hundred.
    constexpr int channelTolerance = 24;

    /** Every parameter away from its default, in its own units. The gain knobs stop between two
        frames (input 3.75 of 50, output 28.75), where truncating and rounding part. */
    const std::pair<const String*, float> fixedState[] {
        { &paramIn, -17.0f }, { &paramOut, 3.0f }, { &paramMix, 64.0f }, { &paramInvertPolarity, 1.0f },
        { &paramUseAlternateSignalPath, 1.0f }, { &paramMagnitude, 83.0f },
        { &paramPunch, 37.0f }, { &paramPunchBypass, 0.0f },
        { &paramBoost, 58.0f }, { &paramBoostFrequency, 40.0f }, { &paramBoostBypass, 0.0f }, { &paramBoostMode, 2.0f },
        { &paramBody, 71.0f }, { &paramBodyBypass, 0.0f },
        { &paramHeat, 26.0f }, { &paramHeatMode, 2.0f }, { &paramHeatBypass, 0.0f },
        { &paramSizzle, 49.0f }, { &paramSizzleBypass, 0.0f }, { &paramSizzleMode, 1.0f },
        { &paramWidth, 77.0f }, { &paramWidthUseHighPass, 1.0f }, { &paramWidthBypass, 0.0f }, { &paramWidthFrequency, 1500.0f },
        { &paramClip, 88.0f }, { &paramClipMode, 0.0f }, { &paramClipBypass, 0.0f },
        { &paramFilterBypass, 0.0f }, { &paramFilterHpf, 150.0f }, { &paramFilterLpf, 9000.0f }, { &paramFilterTilt, 65.3f },
        { &paramEQBypass, 0.0f }, { &paramEQLowShelfGain, 7.0f }, { &paramEQHighShelfGain, -9.0f },
        { &paramEQLowMidPeakGain, 4.0f }, { &paramEQLowShelfFreq, 120.0f }, { &paramEQLowMidPeakFreq, 900.0f },
        { &paramEQHighShelfFreq, 3000.0f }, { &paramPower, 0.0f },
    };

    // the input at full scale (its clip light lit, its meter full), the output at -3 dB
    constexpr float inputLevel = 1.0f;
    const float outputLevel = std::pow (10.0f, -3.0f / 20.0f);

    // enough editor ticks for the meters' smoothing to settle on the levels
    constexpr int settlingTicks = 60;

    File referenceFile (const String& name)
    {
        return File (MORVEK_REFERENCE_DIR).getChildFile ("editor-" + name + ".png");
    }

    File referenceFile (const Size& size)
    {
        return referenceFile (String (size.name));
    }

    /** Written without the alpha channel: the window is opaque. */
    void writePng (const Image& picture, const File& file)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (PNGImageFormat().writeImageToStream (picture, out));
    }

    struct EditorPicture : ProductEditorTest, ::testing::WithParamInterface<Size>
    {
        /** The editor at the fixed state and the size, as its window shows it. */
        Image draw (KestruneMorvekAudioProcessorEditor& editor, const Size& size)
        {
            EditorParts parts (editor);
            editor.setAnimationEnabled (false);
            editor.guiSizeComboBox.setSelectedId (size.id, sendNotificationSync);
            dispatchPendingMessages();

            if (! parts.expanded)
                parts.expandButton.triggerClick();
            dispatchPendingMessages();

            editor.mouseEnter (mouseEventAt (parts.widthSlider, { 1.0f, 1.0f }, {}));

            // nothing that runs by itself moves between the last tick and the picture
            processor.setLevels (inputLevel, outputLevel);
            for (int i = 0; i < settlingTicks; ++i)
                editor.onTimer();

            return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        }
    };
}

TEST_P (EditorPicture, matchesItsReference)
{
    const auto& size = GetParam();

    for (const auto& [id, value] : fixedState)
        setParameter (processor, *id, value);

    for (auto* p : processor.getParameters())
        ASSERT_NE (p->getValue(), p->getDefaultValue()) << p->getName (40) << " at its default";

    auto editor = openEditor();
    EditorParts parts (*editor);
    const auto picture = draw (*editor, size);

    // the state the references were drawn at
    ASSERT_TRUE (parts.expanded);
    ASSERT_FALSE (parts.animationEnabled);
    ASSERT_EQ (parts.lavaFilmstrip->value, 1.0f) << "the lava rests on its last frame";
    ASSERT_TRUE (parts.inputClipIndicator.clipped);
    ASSERT_FALSE (parts.outputClipIndicator.clipped);
    ASSERT_FALSE (editor->aboutComponent.isVisible()) << "it shows the build's id";

    const auto meters = std::pair (parts.inputMeter->value, parts.outputMeter->value);
    editor->onTimer();
    ASSERT_EQ (std::pair (parts.inputMeter->value, parts.outputMeter->value), meters) << "the meters have settled";

    for (auto* knob : { &parts.inputSlider, &parts.outputSlider })
    {
        const auto frame = 50.0 * knob->valueToProportionOfLength (knob->getValue());
        ASSERT_NEAR (frame - std::floor (frame), 0.75, 0.01) << "between two frames";
    }

    if (const auto* folder = std::getenv ("MORVEK_EDITOR_PICTURES"); folder != nullptr && *folder != 0)
        writePng (picture.convertedToFormat (Image::RGB), File (folder).getChildFile (referenceFile (size).getFileName()));

    const auto reference = ImageFileFormat::loadFrom (referenceFile (size));
    ASSERT_TRUE (reference.isValid()) << "no reference " << referenceFile (size).getFullPathName()
                                      << ": make them with tools/make_editor_pictures.sh";
    ASSERT_EQ (picture.getBounds(), reference.getBounds()) << "the window's size";

    EditorPlaces::PlaceNames names (*editor);
    const auto differences = differingRegions (picture, reference, channelTolerance, std::ref (names));

    if (! differences.empty())
    {
        keepRenderForLooking (picture, String ("editor-") + size.name);
        keepRenderForLooking (markedDifferences (picture, reference, channelTolerance), String ("editor-") + size.name + "-differences");
    }

    EXPECT_TRUE (differences.empty()) << "the " << size.name << " picture differs from its reference in "
                                      << describe (differences);
}

INSTANTIATE_TEST_SUITE_P (EditorPictures, EditorPicture, ::testing::ValuesIn (sizes),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST (EditorAlertPicture, matchesItsReference)
{
    KestruneMorvekDefaultLookAndFeel look;
    look.installAsDefault();

    // a short message: the window keeps its least width on any screen
    AlertWindow alert ("Warning", "Help file does not exist!", MessageBoxIconType::WarningIcon);
    alert.addButton ("OK", 0);
    const auto picture = alert.createComponentSnapshot (alert.getLocalBounds(), true, 1.0f);
    const auto reference = referenceFile ("alert");

    if (const auto* folder = std::getenv ("MORVEK_EDITOR_PICTURES"); folder != nullptr && *folder != 0)
        writePng (picture.convertedToFormat (Image::RGB), File (folder).getChildFile (reference.getFileName()));

    const auto expected = ImageFileFormat::loadFrom (reference);
    ASSERT_TRUE (expected.isValid()) << "no reference " << reference.getFullPathName()
                                     << ": make it with tools/make_editor_pictures.sh";
    ASSERT_EQ (picture.getBounds(), expected.getBounds()) << "the window's size";

    // the icon has the room left of the text to itself
    const auto textStart = KestruneMorvekDefaultLookAndFeel::alertIconColumnWidth;
    const auto differences = differingRegions (picture, expected, channelTolerance,
                                               [textStart] (Point<int> p) { return p.x < textStart ? "the icon" : "the text or the button"; });

    if (! differences.empty())
    {
        keepRenderForLooking (picture, "editor-alert");
        keepRenderForLooking (markedDifferences (picture, expected, channelTolerance), "editor-alert-differences");
    }

    EXPECT_TRUE (differences.empty()) << "the warning differs from its reference in " << describe (differences);
}
