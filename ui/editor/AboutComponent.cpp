/*
 * Draws the about box and opens its manual. setManualPath works out the PDF's path once and
 * decides whether the button shows. openManual checks the file again on each click, since it may
 * have gone in between, and warns when it is missing. paint lays four text rows on the shared
 * overlay grid, and any click outside the button hides the box.
 */
#include "AboutComponent.h"

#include "OverlayPanelLook.h"
#include "processor/AppFolders.h"
#include "ui/widgets/EditorDialogs.h"

namespace juce
{

AboutComponent::AboutComponent (const String& maker, const String& product,
                                const String& version, const String& build)
    : makerName (maker), productName (product), versionText (version), buildId (build)
{
    openManualButton.setButtonText ("Open Manual");
    OverlayPanelLook::setUpButtonColours (openManualButton);
    openManualButton.addListener (this);
    addChildComponent (openManualButton);
}

AboutComponent::~AboutComponent()
{
    openManualButton.removeListener (this);
}

File AboutComponent::manualFileBelow (const File& programFiles, const String& maker, const String& name,
                                      const String& folder1, const String& folder2)
{
    // Both sub-folders must be non-empty to be used; with only one given, the path falls back to
    // maker/name. For example, maker M, name P and folders A and B give M/A/B/P Manual.pdf.
    const auto folder = folder1.isNotEmpty() && folder2.isNotEmpty()
                          ? QBX::childIfKnown (QBX::childIfKnown (QBX::childIfKnown (programFiles, maker), folder1), folder2)
                          : QBX::childIfKnown (QBX::childIfKnown (programFiles, maker), name);

    return QBX::childIfKnown (folder, name + " Manual.pdf");
}

void AboutComponent::setManualPath (const String& name, const String& folder1, const String& folder2)
{
    manualFile = manualFileBelow (QBX::getAppFolder (QBX::AppFolder::programFiles), makerName, name, folder1, folder2);
    // An unknown folder gives an empty File, whose path is empty, so the button is hidden before
    // the disk is asked.
    openManualButton.setVisible (manualFile.getFullPathName().isNotEmpty() && manualFile.existsAsFile());
}

void AboutComponent::openManual()
{
    if (manualFile.getFullPathName().isNotEmpty() && manualFile.existsAsFile())
    {
       #if JUCE_LINUX || JUCE_BSD
        // JUCE's openDocument hands the path to a shell and would run an executable file
        // itself; the viewer gets the path as one argument, and the file is never run
        ChildProcess viewer;
        viewer.start (StringArray { "xdg-open", manualFile.getFullPathName() }, 0);
       #else
        Process::openDocument (manualFile.getFullPathName(), {});
       #endif
        return;
    }

    // This is also reached when the file disappeared after the button was shown.
    QBX::EditorDialogs::showWarning (*this, missingManualTitle, missingManualMessage);
}

Rectangle<int> AboutComponent::getRowArea (int row, int width, int height)
{
    // Rows step by 13 percent of the height and are 10 percent tall, truncated to whole pixels. In
    // a 300-pixel box, row 1 is 30 pixels tall and starts about 39 pixels down.
    return { 0, OverlayPanelLook::rowTop (height, OverlayPanelLook::rowPitchRatio, (float) row),
             width, (int) ((float) height * OverlayPanelLook::rowHeightRatio) };
}

float AboutComponent::getTextHeight (int height) noexcept
{
    return OverlayPanelLook::textHeightRatio * (float) height;
}

void AboutComponent::mouseDown (const MouseEvent&)
{
    // the button takes its own clicks, so this is a click anywhere else on the box
    setVisible (false);
}

void AboutComponent::paint (Graphics& g)
{
    OverlayPanelLook::fillBackground (g, getLocalBounds());

    // The product name goes to grid row 1, the developer to row 2, then the version with the build
    // in brackets and the format with "64-bit". For example, version V and build B read "V (B)".
    const String rows[] { productName,
                          developerName,
                          versionText + " (" + buildId + ")",
                          wrapperName + " " + "64-bit" };

    // Grid rows start at 1, so the band of row 0 at the top stays empty.
    for (int row = 1; row <= 4; ++row)
        OverlayPanelLook::drawLine (g, rows[row - 1], getRowArea (row, getWidth(), getHeight()), getTextHeight (getHeight()));
}

void AboutComponent::resized()
{
    // This is the same button placement that the calibration overlay uses.
    OverlayPanelLook::placeButton (openManualButton, *this);
}

void AboutComponent::buttonClicked (Button* button)
{
    if (button == &openManualButton)
        openManual();
}

} // namespace juce
