// Where the product editor puts every control: the fixed canvas positions, the same at every
// window size, the window the canvas times the size's scale, and the extra bottom panel
// clipped away while closed.

#include "support/EditorPlaces.h"
#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"

#include "processor/ParameterIDs.h"

using namespace juce;
using namespace EditorPlaces;
using namespace ProductEditorFixture;

namespace
{
    // id is the guiSizeComboBox item id. The heights are the closed window and the window with the
    // panel open: 1300 × 0.8 = 1040, 665 × 0.8 = 532, and 851 × 0.8 = 680.8, truncated to 680.
    struct Size { int id; float scale; int width, height, expandedHeight; };

    // the window: the canvas times the scale, truncated
    const Size sizes[] { { 1, 0.8f, 1040, 532, 680 }, { 2, 0.9f, 1170, 598, 765 }, { 3, 1.0f, 1300, 665, 851 } };

    // Synchronous selection plus dispatch lets the resize finish before any bounds are read.
    void chooseSize (KestruneMorvekAudioProcessorEditor& editor, int id)
    {
        editor.guiSizeComboBox.setSelectedId (id, sendNotificationSync);
        dispatchPendingMessages();
    }
}

// Six layouts are covered: three sizes, each with the panel closed and open. In every one, each of
// the 88 places keeps its unscaled canvas bounds inside the view, while its position in the window
// is the canvas position times the scale.
TEST_F (ProductEditorTest, EveryControlSitsAtItsCanvasPlaceAtEverySizeWithThePanelOpenOrClosed)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    auto& view = editor->mainContainer.viewContainer;
    ASSERT_EQ (std::size (places), 88u);

    for (const auto& size : sizes)
        for (const bool open : { false, true })
        {
            SCOPED_TRACE (String ("size ") + String (size.id) + (open ? ", panel open" : ", panel closed"));
            chooseSize (*editor, size.id);

            // triggerClick toggles the panel, so it is clicked only when its state differs from
            // the one wanted.
            if (parts.expanded != open)
                parts.expandButton.triggerClick();
            dispatchPendingMessages();

            ASSERT_EQ (parts.expanded, open);
            EXPECT_EQ (parts.expandButton.getToggleState(), open);
            EXPECT_EQ (editor->getWidth(), size.width);
            EXPECT_EQ (editor->getHeight(), open ? size.expandedHeight : size.height);
            // The view stays at canvas size whatever the scale: 1300 wide, and 851 tall only while
            // the panel is open.
            EXPECT_EQ (view.getBounds(), Rectangle<int> (0, 0, 1300, open ? 851 : 665));

            for (const auto& place : places)
            {
                SCOPED_TRACE (place.name);
                auto* control = place.control (parts);
                ASSERT_NE (control, nullptr);
                EXPECT_EQ (control->getParentComponent(), &view);
                EXPECT_EQ (control->getBounds(), place.canvas);

                // on screen the canvas is scaled whole; a closed panel lies outside the view
                const auto inWindow = editor->getLocalArea (control, control->getLocalBounds());
                // One pixel of slack covers the truncation of scaled coordinates.
                EXPECT_NEAR (inWindow.getX(), place.canvas.getX() * size.scale, 1.0);
                EXPECT_NEAR (inWindow.getBottom(), place.canvas.getBottom() * size.scale, 1.0);
                EXPECT_EQ (view.getLocalBounds().intersects (place.canvas), ! place.inPanel || open);
            }
        }
}

// The values are set, then the panel is opened and closed again, and both sliders must still show
// them. 598 is the Medium height with the panel closed, so the editor opens at size 2.
TEST_F (ProductEditorTest, PanelControlsKeepTheirValuesWhileThePanelIsClosed)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    setParameter (processor, paramMix, 37.0f);
    setParameter (processor, paramFilterTilt, 80.0f);

    parts.expandButton.triggerClick();
    dispatchPendingMessages();
    parts.expandButton.triggerClick();
    dispatchPendingMessages();

    EXPECT_FALSE (parts.expanded);
    EXPECT_EQ (editor->getHeight(), 598);
    EXPECT_EQ (parts.mixSlider.getValue(), 37.0);
    EXPECT_EQ (parts.tiltSlider.getValue(), 80.0);
    EXPECT_EQ (value (processor, paramMix), 37.0f);
}

TEST_F (ProductEditorTest, OnlyTheExpandButtonOpensThePanel)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    // Calling buttonClicked directly with the power button and a stage switch must not open the
    // panel. The expand button then does, and the height goes from 598 to 765, Medium with the
    // panel open.
    editor->buttonClicked (&parts.powerButton);
    editor->buttonClicked (&parts.punchSwitch);
    EXPECT_FALSE (parts.expanded);
    EXPECT_EQ (editor->getHeight(), 598);

    editor->buttonClicked (&parts.expandButton);
    EXPECT_TRUE (parts.expanded);
    EXPECT_EQ (editor->getHeight(), 765);
}

// Every pixel of both clip lights refuses the hit test, so clicks pass to whatever lies beneath;
// each light holds for 2000.
TEST_F (ProductEditorTest, ClipLightsNeverTakeAClick)
{
    auto editor = openEditor();
    EditorParts parts (*editor);

    for (auto* light : { &parts.inputClipIndicator, &parts.outputClipIndicator })
    {
        EXPECT_EQ (light->holdTime, 2000);
        for (int y = 0; y < light->getHeight(); ++y)
            for (int x = 0; x < light->getWidth(); ++x)
                ASSERT_FALSE (light->hitTest (x, y)) << x << ", " << y;
    }
}

// The points are in the view's canvas coordinates, inside areas drawn over by arcs or meters.
// getComponentAt must still return the control listed beside each point.
TEST_F (ProductEditorTest, KnobArcsAndMetersLetTheMouseThroughToTheControlsBelow)
{
    auto editor = openEditor();
    EditorParts parts (*editor);
    auto& view = editor->mainContainer.viewContainer;

    const std::pair<Component*, Point<int>> below[] {
        { &parts.punchSlider, { 197, 237 } }, { &parts.widthSlider, { 1102, 237 } },
        { &parts.magnitudeSlider, { 1102, 498 } }, { &parts.inputSlider, { 39, 575 } },
        { &parts.outputSlider, { 1261, 575 } },
    };

    for (const auto& [control, point] : below)
        EXPECT_EQ (view.getComponentAt (point), control) << point.toString();
}
