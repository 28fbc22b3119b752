#include "AboutComponent.h"

#include "processor/AppFolders.h"

namespace juce
{

AboutComponent::AboutComponent (const String& maker, const String& product,
                                const String& version, const String& build)
    : makerName (maker), productName (product), versionText (version), buildId (build)
{
    openManualButton.setButtonText ("Open Manual");
    openManualButton.setColour (TextButton::buttonColourId, Colour (0xff000000));
    openManualButton.setColour (TextButton::buttonOnColourId, Colour (0xffc0c0c0));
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
    const auto folder = folder1.isNotEmpty() && folder2.isNotEmpty()
                          ? QBX::childIfKnown (QBX::childIfKnown (QBX::childIfKnown (programFiles, maker), folder1), folder2)
                          : QBX::childIfKnown (QBX::childIfKnown (programFiles, maker), name);

    return QBX::childIfKnown (folder, name + " Manual.pdf");
}

void AboutComponent::setManualPath (const String& name, const String& folder1, const String& folder2)
{
    manualFile = manualFileBelow (QBX::getAppFolder (QBX::AppFolder::programFiles), makerName, name, folder1, folder2);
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

    AlertWindow::showMessageBoxAsync (MessageBoxIconType::WarningIcon, missingManualTitle, missingManualMessage);
}

Rectangle<int> AboutComponent::getRowArea (int row, int width, int height)
{
    const auto h = (float) height;
    return { 0, (int) (h * rowStepRatio * (float) row), width, (int) (rowHeightRatio * h) };
}

void AboutComponent::mouseDown (const MouseEvent&)
{
    // the button takes its own clicks, so this is a click anywhere else on the box
    setVisible (false);
}

void AboutComponent::paint (Graphics& g)
{
    const auto width = getWidth(), height = getHeight();

    g.setColour (Colour (0xff000000));
    g.setOpacity (0.8f);
    g.fillAll();

    g.setColour (Colour (0xffffffff));
    g.setFont (Font (getTextHeight (height)));

    const String rows[] { productName,
                          developerName,
                          versionText + " (" + buildId + ")",
                          wrapperName + " " + "64-bit" };

    for (int row = 1; row <= 4; ++row)
        g.drawText (rows[row - 1], getRowArea (row, width, height), Justification::centred, true);
}

void AboutComponent::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto buttonArea = getLocalBounds().withSizeKeepingCentre ((int) (0.1f * w), (int) (0.07f * h));
    openManualButton.setBounds (buttonArea.withY ((int) (rowStepRatio * h * 5.6f)));
}

void AboutComponent::buttonClicked (Button* button)
{
    if (button == &openManualButton)
        openManual();
}

} // namespace juce
