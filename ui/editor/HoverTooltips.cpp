#include "HoverTooltips.h"

namespace QBX
{

using namespace juce;

HoverTooltips::HoverTooltips (Component& ownerToWatch, int millisecondsBeforeTipAppears)
    : owner (ownerToWatch), delayMs (millisecondsBeforeTipAppears)
{
    owner.addMouseListener (this, true);
}

HoverTooltips::~HoverTooltips()
{
    owner.removeMouseListener (this);
}

void HoverTooltips::mouseEnter (const MouseEvent& e)  { follow (e.eventComponent); }
void HoverTooltips::mouseMove (const MouseEvent& e)   { follow (e.eventComponent); }

void HoverTooltips::mouseExit (const MouseEvent& e)
{
    // leaving one child for another is followed by the other's enter; only leaving the owner
    // altogether drops the window here
    if (! owner.getLocalBounds().contains (e.getEventRelativeTo (&owner).getPosition()))
        follow (nullptr);
}

void HoverTooltips::follow (Component* underMouse)
{
    // the tip itself, shown under the mouse, keeps the window it belongs to
    if (window.has_value() && underMouse == &*window)
        return;

    auto* client = dynamic_cast<TooltipClient*> (underMouse);
    const auto hasTip = client != nullptr && client->getTooltip().isNotEmpty();

    if (! hasTip)
    {
        window.reset();
        return;
    }

    if (window.has_value())
        return;

    window.emplace (nullptr, delayMs);
    window->setOpaque (false);
    owner.addChildComponent (*window);
}

} // namespace QBX
