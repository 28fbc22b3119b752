// An editor closed by the host while one of its menus, lists or alerts is still up.

#include "support/MessageLoop.h"
#include "support/ProductEditorFixture.h"
#include "support/UiEvents.h"
#include "support/XServer.h"

#include "processor/AppFolders.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    // its menus must stay open until the editor closes; another process's window taking the
    // focus would close them first
    const bool ownDisplayForEditorClosing = useOwnXServerFor ("EditorClosing");

    struct EditorClosing : ProductEditorTest {};

    /** Every window on the desktop painted once, as the next screen refresh would. */
    void paintEveryWindow()
    {
        auto& desktop = Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible()
                                                          && window->getWidth() > 0 && window->getHeight() > 0)
                window->createComponentSnapshot (window->getLocalBounds());
    }

    /** Windows on the screen now, other than the one given. */
    int otherVisibleWindows (const Component* except)
    {
        auto& desktop = Desktop::getInstance();
        int count = 0;

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != except && window->isVisible())
                ++count;

        return count;
    }

    AlertWindow* shownAlert() { return dynamic_cast<AlertWindow*> (Component::getCurrentlyModalComponent()); }
}

TEST_F (EditorClosing, withItsMenusListsOrWarningUpTakesItsMenusAlongAndLeavesTheWarningReadable)
{
    const auto manual = QBX::getAppFolder (QBX::AppFolder::programFiles)
                            .getChildFile ("Kestrune/Kestrune Morvek/Kestrune Morvek Manual.pdf");
    manual.deleteFile();

    for (int what = 0; what < 4; ++what)
    {
        auto editor = openEditor();
        EditorParts parts (*editor);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);

        switch (what)
        {
            case 0: clickOn (parts.menuButton, { 5.0f, 5.0f }); break;
            case 1: clickOn (parts.sizeButton, { 5.0f, 5.0f }); break;
            case 2: parts.boostModeBox->comboBox.showPopup(); break;
            case 3: editor->aboutComponent.openManual(); break;
        }

        // no message runs between opening and closing: a menu closes itself when the focus
        // leaves the process, and that must not stand in for the editor closing it
        ASSERT_EQ (otherVisibleWindows (editor.get()), 1) << what << ": it is up";

        editor->removeFromDesktop();
        editor.reset();
        const auto leftUp = otherVisibleWindows (nullptr);

        dispatchPendingMessages();
        paintEveryWindow();

        // what is still up has just been drawn without the closed editor's look (the
        // sanitizer build sees any use of it)
        auto* alert = shownAlert();
        if (what == 3)
        {
            ASSERT_NE (alert, nullptr) << "the warning stays for the user to read";
            EXPECT_EQ (alert->getDescription(), "Warning. Help file does not exist!");
            alert->exitModalState (0);
        }

        EXPECT_EQ (leftUp, what == 3 ? 1 : 0) << what << ": a menu goes with the editor, the warning stays";

        PopupMenu::dismissAllActiveMenus();
        dispatchPendingMessages();
        pumpMessagesUntil ([] { return Desktop::getInstance().getNumComponents() == 0; }, 2000);
    }
}
