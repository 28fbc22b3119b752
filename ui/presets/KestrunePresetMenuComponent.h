#pragma once

#include "PresetListing.h"
#include "processor/models/PresetManagerModel.h"
#include "ui/widgets/FileChoosers.h"
#include "ui/widgets/KeyboardKeeper.h"
#include "ui/widgets/QBXComponentBase.h"
#include "ui/widgets/QBXImageButton.h"

namespace juce
{

/** The product's preset browser: load and save buttons, the current preset's name (a press
    opens the menu of every preset, a double-click renames the current file) and previous and
    next buttons. Every load, save, rename and test of a preset goes through the preset model,
    which also checks every name typed here; the bar never makes a path of typed text itself.
    It is the model's listener, so it shows the name of every preset loaded, whoever loaded it.

    Menus, dialogs and the file chooser open asynchronously: the call that opens one returns at
    once and the choice arrives later, and never after the bar is gone.

    This class holds the behaviour and lays nothing out; KestruneMorvekPresetMenuComponent
    places the children. The owner gives the four buttons their images and makes them
    children (they have none before). Message thread only, like the model it is given; the
    model must outlive the bar. */
class KestrunePresetMenuComponent : public QBXComponentBase,
                                    public Button::Listener,
                                    public PresetManagerModel::Listener,
                                    public Label::Listener,
                                    public Timer
{
public:
    explicit KestrunePresetMenuComponent (PresetManagerModel* model);
    ~KestrunePresetMenuComponent() override;

    //==============================================================================
    /** A press on the name opens the preset menu, except the second press of a double-click,
        which closes that menu and opens the name's editor (not for a factory preset, whose
        name stays); presses elsewhere do nothing. */
    void mouseDown (const MouseEvent&) override;
    void resized() override {}

    void buttonClicked (Button*) override;
    void currentPresetChanged (File newPresetFile) override;

    void labelTextChanged (Label*) override {}

    /** While the name is being edited its editor keeps the keyboard: the focus coming back to
        the window (from the menu the first press opened, or from the host's window under a
        window manager) goes on to it, whichever control it lands on. */
    void editorShown (Label*, TextEditor&) override;

    /** Renames the current preset to the edited text (Escape and a click elsewhere leave the
        text unchanged, and nothing happens). Afterwards the label names the current preset:
        the new name, or the previous one when the model refused the rename, which is reported
        with the reason, or the move failed. */
    void editorHidden (Label*, TextEditor&) override;

    void timerCallback() override;

    //==============================================================================
    /** Lists the "Factory" and "User" folders again into presetMenu (after the default
        preset, when its file exists) and presetList. The save menu is left alone. */
    void rebuildPresetMenus();

    /** Rebuilds the menus and opens the preset menu under the name; the preset chosen is
        loaded even when it is the current one (so its unsaved changes are dropped). */
    void showPresetMenu();

    /** Fills saveMenu: "Overwrite current preset" when the current preset has a file and is
        not a factory preset, then "Save as new preset...". */
    void buildSaveMenu();

    /** Builds the save menu and opens it at the save button. */
    void showSaveMenu();

    /** What a choice from each menu does (0: dismissed, nothing happens). */
    void presetMenuItemChosen (int itemId);
    void saveMenuItemChosen (int itemId);

    /** Every dialog and warning of the bar opens centred on the bar's window, the editor's. */
    void showLoadPresetDialog();
    void showOverwritePresetDialog();

    /** The new-preset dialog, proposing the first user bank (or "Bank 1" when there is none)
        and "New Preset". */
    void showNewPresetDialog();

    /** The new-preset dialog holding this bank and name, the name's text selected and taking
        the keys. */
    void showNewPresetDialog (const String& bank, const String& name);

    /** Saves the processor's settings as the preset `name` in the user bank `bank` (created
        when missing), then loads it and lists it. When the bank holds a preset of that name,
        the overwrite question comes first, and only "YES" replaces it. A name the model
        refuses is reported with the reason, and a failed write with the save error; neither
        writes anything. After "NO", and once the warning of a refused name is closed, the
        new-preset dialog comes back holding the bank and name as they were typed. */
    void saveNewPreset (const String& bank, const String& name);

    void loadPreviousPreset();
    void loadNextPreset();

    void refreshPresetNameStyle();
    void setPresetNameItalic (bool italic);

    /** The dialog that is open now (new preset or overwrite question), or null. */
    AlertWindow* getOpenDialog() const noexcept   { return openDialog.get(); }

    //==============================================================================
    static constexpr int overwriteItemId = 1;
    static constexpr int saveAsNewItemId = 2;
    static constexpr int presetMenuMinimumWidth = 175;
    static constexpr int saveMenuMinimumWidth = 195;
    static constexpr int nameStyleIntervalMs = 33;

    Label presetNameLabel;
    std::unique_ptr<QBXImageButton> loadButton;
    std::unique_ptr<QBXImageButton> saveButton;
    std::unique_ptr<QBXImageButton> previousButton;
    std::unique_ptr<QBXImageButton> nextButton;
    PresetManagerModel* presetManager = nullptr;
    Array<PresetListEntry> presetList;
    std::unique_ptr<PopupMenu> presetMenu;
    std::unique_ptr<PopupMenu> saveMenu;
    std::unique_ptr<PopupMenu> factoryMenu;
    std::unique_ptr<PopupMenu> userMenu;

private:
    void createControls();
    void loadChosenPreset (const Array<PresetListEntry>& list, int itemId);
    void openDialogAsync (std::unique_ptr<AlertWindow> dialog, std::function<void (AlertWindow&, int)> onResult);
    void writeNewPreset (const String& bank, const File& file);
    void showSaveError();
    void refreshNameEditability();
    String currentPresetName() const;

    /** While the preset menu is open it holds the mouse, and the second press of a
        double-click on the name only closes the menu; this sees that press, so the name's
        editor can open once the menu has gone. */
    struct DoubleClickWatcher : MouseListener
    {
        explicit DoubleClickWatcher (Component& nameLabel) : label (nameLabel) {}
        void mouseDown (const MouseEvent& e) override   { seen = seen || (e.eventComponent == &label && e.getNumberOfClicks() > 1); }

        Component& label;
        bool seen = false;
    };

    std::unique_ptr<AlertWindow> openDialog;
    QBX::NativeFileChoosers fileChoosers { this };
    DoubleClickWatcher doubleClickWatcher { presetNameLabel };
    QBX::KeyboardKeeper nameEditorKeeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrunePresetMenuComponent)
};

} // namespace juce
