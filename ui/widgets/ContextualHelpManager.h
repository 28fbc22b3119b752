#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{

/** Shows a control's hint beside it; the editor implements it with its hint bubble. Controls
    hold a non-owning pointer to it, given by the editor at set-up. Message thread only. */
class ContextualHelpManager
{
public:
    virtual ~ContextualHelpManager() = default;
    virtual void showContextualHelp (Component& source, const String& text) = 0;
};

} // namespace juce
