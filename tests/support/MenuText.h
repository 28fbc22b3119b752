#pragma once

// Popup menus as text, so a test can compare a whole menu tree with what it expects, and
// the open menu windows, so a test can choose from a menu the way the keyboard does.

#include <juce_gui_basics/juce_gui_basics.h>

/** One line per entry, sub-menu entries indented by two blanks under their parent:
    "text #id" for items (no id for sub-menus, which end in " >"), then " ticked" and
    " disabled" where they apply; "---" for separators, "[text]" for section headers. */
inline juce::String menuText (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        juce::String line (indent);

        if (item.isSeparator)
            line << "---";
        else if (item.isSectionHeader)
            line << "[" << item.text << "]";
        else if (item.subMenu != nullptr)
            line << item.text << " >";
        else
            line << item.text << " #" << item.itemID;

        if (item.isTicked)
            line << " ticked";
        if (! item.isEnabled && ! item.isSeparator && ! item.isSectionHeader)
            line << " disabled";

        lines.add (line);

        if (item.subMenu != nullptr && item.subMenu->getNumItems() > 0)
            lines.add (menuText (*item.subMenu, indent + "  "));
    }

    return lines.joinIntoString ("\n");
}

/** The menu windows on the desktop now, the most recently opened (a sub-menu) last. */
inline juce::Array<juce::Component*> openMenuWindows()
{
    juce::Array<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isVisible())
            windows.add (c);

    return windows;
}

/** Presses keys in the innermost open menu, each after the previous took effect (a right
    arrow opens a sub-menu, which then takes the next keys). */
inline void pressKeysInMenu (std::initializer_list<int> keyCodes)
{
    for (const auto code : keyCodes)
        if (auto* window = openMenuWindows().getLast())
            window->keyPressed (juce::KeyPress (code));
}
