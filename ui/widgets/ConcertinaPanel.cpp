/*
 * Stacks panel components vertically, each inside a PanelHolder, alongside a PanelSizes list that
 * stores each panel's size, minimum and maximum. Sizes are computed by value: fittedInto and
 * withResizedPanel return adjusted copies. setLayout stores a result, and applyLayout places the
 * holders top to bottom, either at once or animated. Holders and sizes are inserted and removed at
 * the same index, so index i in each always refers to the same panel.
 */
#include "ConcertinaPanel.h"

namespace QBX
{

using namespace juce;

namespace
{
    // How many growth rounds fittedInto tries. A panel capped at its maximum leaves its share for
    // later rounds.
    constexpr int growPasses = 4;
}

//==============================================================================
int ConcertinaPanel::PanelSizes::getTotalSize() const noexcept
{
    int total = 0;
    for (const auto& p : sizes)
        total += p.size;
    return total;
}

int ConcertinaPanel::PanelSizes::getMinimumSize() const noexcept
{
    int total = 0;
    for (const auto& p : sizes)
        total += p.minSize;
    return total;
}

// Gives a positive amount to panels start..end−1, from the last backwards, up to their maxima. A
// negative amount is taken back down to their minima in one backward pass, and whatever no panel
// can absorb is dropped. Example: −50 over a panel of size 60 (minimum 20) followed by one of size
// 30 (minimum 10) takes 20 from the last and 30 from the one before.
void ConcertinaPanel::PanelSizes::stretchFromTheEnd (int start, int end, int amount) noexcept
{
    if (amount > 0)
    {
        for (int pass = 0; pass < growPasses && amount > 0; ++pass)
            for (int i = end; --i >= start && amount > 0;)
            {
                auto& p = sizes.getReference (i);
                const auto added = jmin (amount, p.maxSize - p.size);
                p.size += added;
                amount -= added;
            }
    }
    else
    {
        amount = -amount;

        for (int i = end; --i >= start && amount > 0;)
        {
            auto& p = sizes.getReference (i);
            const auto taken = jmin (amount, p.size - p.minSize);
            p.size -= taken;
            amount -= taken;
        }
    }
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::fittedInto (int totalSpace) const
{
    auto fitted = *this;
    const auto num = sizes.size();

    if (num == 0)
        return fitted;

    // The layout never goes below the panels' minimum total. In a component that is too small, the
    // stack runs past its bottom rather than squashing panels.
    totalSpace = jmax (totalSpace, getMinimumSize());
    auto diff = totalSpace - fitted.getTotalSize();

    if (diff >= 1)
    {
        // open panels that can grow share the space evenly...
        Array<Panel*> growing;

        // Only panels strictly between their limits share the first rounds, so a panel at its
        // minimum stays there unless space is left over afterwards.
        for (auto& p : fitted.sizes)
            if (p.size < p.maxSize && p.size > p.minSize)
                growing.add (&p);

        for (int pass = 0; pass < growPasses && diff > 0; ++pass)
            for (int k = growing.size(); k >= 1 && diff > 0; --k)
            {
                auto* p = growing.getUnchecked (k - 1);
                // Each panel takes an even share of what remains among those still to visit,
                // working from the last. Example: 90 spare over three growing panels gives 30 each
                // when none reaches its maximum, and 10 spare gives 3, 3 and 4.
                const auto added = jmin (diff / k, p->maxSize - p->size);
                p->size += added;
                diff -= added;
            }

        // ...and what is left goes to any panel, the last first
        fitted.stretchFromTheEnd (0, num, diff);
    }
    else if (diff < 0)
    {
        // Shrinking takes from the last panels first, down to their minima.
        fitted.stretchFromTheEnd (0, num, diff);
    }

    return fitted;
}

ConcertinaPanel::PanelSizes ConcertinaPanel::PanelSizes::withResizedPanel (int index, int panelHeight, int totalSpace) const
{
    auto resized = *this;

    // An out-of-range index returns the sizes unchanged.
    if (! isPositiveAndBelow (index, sizes.size()))
        return resized;

    auto& panel = resized.sizes.getReference (index);

    // With no space to fit into, the panel takes the requested height unclamped and nothing else
    // moves.
    if (totalSpace <= 0)
    {
        panel.size = panelHeight;
        return resized;
    }

    panel.size = jlimit (panel.minSize, panel.maxSize, panelHeight);
    totalSpace = jmax (totalSpace, getMinimumSize());

    // The panels above the resized one absorb the difference first, nearest first. Then the
    // resized panel and those below it take what is still left, and a final fit settles any
    // remainder.
    resized.stretchFromTheEnd (0, index, totalSpace - resized.getTotalSize());
    resized.stretchFromTheEnd (index, sizes.size(), totalSpace - resized.getTotalSize());

    return resized.fittedInto (totalSpace);
}

//==============================================================================
/** Holds one panel component and keeps it filling the holder. */
class ConcertinaPanel::PanelHolder : public Component
{
public:
    PanelHolder (Component* panelToShow, bool owned) : panel (panelToShow, owned)
    {
        // Clicks go to the panel inside, not to the holder.
        setInterceptsMouseClicks (false, true);
        addAndMakeVisible (panelToShow);
    }

    void resized() override
    {
        if (panel != nullptr)
            panel->setBounds (getLocalBounds());
    }

    // The holder deletes the panel only when ownership was taken.
    OptionalScopedPointer<Component> panel;
};

//==============================================================================
ConcertinaPanel::ConcertinaPanel() : currentSizes (std::make_unique<PanelSizes>()) {}

ConcertinaPanel::~ConcertinaPanel()
{
    // Animations are cancelled before the holders they move go away.
    animator.cancelAllAnimations (false);
    holders.clear();
    currentSizes.reset();
}

void ConcertinaPanel::addPanel (int insertIndex, Component* panel, bool takeOwnership)
{
    jassert (panel != nullptr && indexOfComp (panel) < 0);

    // A null or already added panel is refused after the assertion, in release builds as well.
    if (panel == nullptr || indexOfComp (panel) >= 0)
        return;

    // Any out-of-range index appends the panel.
    if (! isPositiveAndNotGreaterThan (insertIndex, holders.size()))
        insertIndex = holders.size();

    auto* holder = holders.insert (insertIndex, new PanelHolder (panel, takeOwnership));
    addAndMakeVisible (holder);
    // The new panel starts from PanelSizes::Panel's defaults, at the same index as its holder.
    currentSizes->sizes.insert (insertIndex, PanelSizes::Panel());
    resized();
}

void ConcertinaPanel::removePanel (Component* panel)
{
    const auto index = indexOfComp (panel);

    if (index < 0)
        return;

    // Cancelled before the holder is removed, so no animation keeps moving it.
    animator.cancelAnimation (holders[index], false);
    currentSizes->sizes.remove (index);
    holders.remove (index);
    resized();
}

void ConcertinaPanel::setPanelSizeLimits (Component* panel, int minimumSize, int maximumSize)
{
    const auto index = indexOfComp (panel);

    if (index < 0)
        return;

    auto& p = currentSizes->sizes.getReference (index);
    // Limits are normalised: the minimum is at least 0, the maximum at least the minimum, and the
    // size is clamped into them. Example: minimum 50 with maximum 30 gives 50 and 50.
    p.minSize = jmax (0, minimumSize);
    p.maxSize = jmax (p.minSize, maximumSize);
    p.size = jlimit (p.minSize, p.maxSize, p.size);
    resized();
}

int ConcertinaPanel::getNumPanels() const noexcept
{
    return holders.size();
}

Component* ConcertinaPanel::getPanel (int index) const noexcept
{
    if (auto* holder = dynamic_cast<PanelHolder*> (holders[index]))
        return holder->panel.get();

    return nullptr;
}

int ConcertinaPanel::indexOfComp (Component* panel) const noexcept
{
    for (int i = 0; i < holders.size(); ++i)
        if (panel != nullptr && getPanel (i) == panel)
            return i;

    return -1;
}

Component* ConcertinaPanel::getFirstPanel() const noexcept
{
    return getPanel (0);
}

bool ConcertinaPanel::setPanelSize (Component* panel, int height, bool animate)
{
    const auto index = indexOfComp (panel);

    // a panel the stack does not hold has no size to change
    if (index < 0)
        return false;

    const auto before = currentSizes->sizes[index].size;
    // The requested height counts from the panel's minimum, so 0 asks for the minimum. Example:
    // minimum 20 with height 100 requests 120 before clamping.
    height += currentSizes->sizes[index].minSize;
    setLayout (currentSizes->withResizedPanel (index, height, getHeight()), animate);
    // True only when the stored size of this panel changed.
    return currentSizes->sizes[index].size != before;
}

bool ConcertinaPanel::expandPanelFully (Component* panel)
{
    // Asks for the whole component height above the minimum. The panel's maximum and the other
    // panels' minima decide what it actually gets.
    return setPanelSize (panel, getHeight());
}

bool ConcertinaPanel::togglePanel (Component* panel)
{
    // Expansion is tried first. If that changes nothing because the panel is already as large as
    // it can be, the panel collapses to its minimum.
    return expandPanelFully (panel) || setPanelSize (panel, 0);
}

void ConcertinaPanel::setLayout (const PanelSizes& sizes, bool animate)
{
    // Skips the copy when called with the stored sizes themselves.
    if (currentSizes.get() != &sizes)
        *currentSizes = sizes;

    // What is stored is the unfitted request, and what is placed is its fit to the current height.
    applyLayout (currentSizes->fittedInto (getHeight()), animate);
}

void ConcertinaPanel::applyLayout (const PanelSizes& sizes, bool animate)
{
    // Cancelling running animations first keeps them from moving holders away from the bounds set
    // below.
    if (! animate)
        animator.cancelAllAnimations (false);

    int y = 0;

    for (int i = 0; i < holders.size(); ++i)
    {
        const auto h = sizes.sizes[i].size;
        const Rectangle<int> area (0, y, getWidth(), h);

        if (animate)
            animator.animateComponent (holders[i], area, 1.0f, animationMs, false, 1.0, 1.0);
        else
            holders[i]->setBounds (area);

        // Holders are stacked with no gaps, each starting where the previous one ended.
        y += h;
    }
}

void ConcertinaPanel::resized()
{
    // Resizing never animates and leaves the stored sizes untouched, so returning to an earlier
    // height restores the earlier layout.
    applyLayout (currentSizes->fittedInto (getHeight()), false);
}

std::unique_ptr<AccessibilityHandler> ConcertinaPanel::createAccessibilityHandler()
{
    return std::make_unique<AccessibilityHandler> (*this, AccessibilityRole::group);
}

} // namespace QBX
