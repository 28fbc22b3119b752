#pragma once

#include "ui/widgets/QBXTextButton.h"

namespace juce
{

/** The about box: a translucent overlay with the product's name, the developer, the version
    with the build identifier and the plug-in format, and an "Open Manual" button that shows
    only while the manual is a regular file. The editor adds it hidden; a click outside the
    button hides it again. Message thread only. */
class AboutComponent : public Component,
                       public Button::Listener
{
public:
    AboutComponent (const String& makerName, const String& productName,
                    const String& versionText, const String& buildId);
    ~AboutComponent() override;

    /** Points the box at "<name> Manual.pdf" in the maker's program-files folder, below
        folder1/folder2 when both are given and below a folder called name otherwise, and
        shows the button only when that is a regular file now. */
    void setManualPath (const String& name, const String& folder1, const String& folder2);

    /** Opens the manual in the system's viewer, or warns (asynchronously) that it is missing. */
    void openManual();

    /** The manual's file below a program-files folder; an empty File when the folder is unknown,
        so that nothing is ever looked up relative to the working folder or the root. */
    static File manualFileBelow (const File& programFiles, const String& makerName, const String& name,
                                 const String& folder1, const String& folder2);

    /** Where text row 1 to 4 lies in a box of the given size. */
    static Rectangle<int> getRowArea (int row, int width, int height);

    /** The height of the rows' font in a box of the given height. */
    static float getTextHeight (int height) noexcept;

    void mouseDown (const MouseEvent&) override;
    void paint (Graphics&) override;
    void resized() override;

    void buttonClicked (Button*) override;
    void buttonStateChanged (Button*) override {}

    /** The developer, on row 2. */
    static constexpr const char* developerName = "Kestrune";
    static constexpr const char* missingManualTitle = "Warning";
    static constexpr const char* missingManualMessage = "Help file does not exist!";

    String makerName, productName, versionText, buildId;
    String wrapperName;
    File manualFile;
    QBXTextButton openManualButton { {} };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

} // namespace juce
