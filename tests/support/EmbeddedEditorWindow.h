#pragma once

// The hosted plug-in's own X window, as the host sees it through the X server: JUCE's VST3
// hosting puts it into a window of the host's (XEmbed) inside the editor a HostWindow shows.
// Uses Xlib's names: for sources compiled on their own that include gtest first and define
// JUCE_GUI_BASICS_INCLUDE_XHEADERS before JUCE. Message thread only.

#include "HostWindow.h"
#include "MessageLoop.h"

#include <functional>
#include <vector>

namespace EmbeddedEditorWindow
{
    /** The window of the host's that the plug-in's window is put in, or 0 before there is one. */
    inline ::Window embeddingWindow (const HostWindow& window)
    {
        std::function<juce::XEmbedComponent* (juce::Component&)> find = [&find] (juce::Component& c) -> juce::XEmbedComponent*
        {
            if (auto* embed = dynamic_cast<juce::XEmbedComponent*> (&c))
                return embed;

            for (auto* child : c.getChildren())
                if (auto* found = find (*child))
                    return found;

            return nullptr;
        };

        auto* embed = window.editor != nullptr ? find (*window.editor) : nullptr;
        return embed != nullptr ? (::Window) embed->getHostWindowID() : 0;
    }

    /** The plug-in's windows, once it has put them in the host's; asked on the given connection. */
    inline std::vector<::Window> pluginWindows (const HostWindow& window, ::Display* display)
    {
        auto* x = juce::X11Symbols::getInstance();
        std::vector<::Window> windows;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (const auto embedding = embeddingWindow (window))
            if (x->xQueryTree (display, embedding, &root, &parent, &children, &count) != 0)
                windows.assign (children, children + count);

        if (children != nullptr)
            x->xFree (children);

        return windows;
    }

    /** Runs the host's messages until the plug-in's window is in the host's; 0 if it never came. */
    inline ::Window waitForPluginWindow (const HostWindow& window, ::Display* display)
    {
        ::Window found = 0;
        pumpMessagesUntil ([&]
        {
            const auto windows = pluginWindows (window, display);
            found = windows.empty() ? 0 : windows.front();
            return found != 0;
        }, 10000);
        return found;
    }
}
