#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace QBX
{

/** A vertical stack of panels whose heights change with an animation: each panel has a size,
    a minimum and a maximum, and the stack always fills the component's height. A panel can be
    toggled between fully expanded and collapsed. Message thread only. */
class ConcertinaPanel : public juce::Component
{
public:
    /** The heights of the panels, top to bottom. */
    struct PanelSizes
    {
        struct Panel
        {
            int size = 0;
            int minSize = 0;
            int maxSize = std::numeric_limits<int>::max();
        };

        juce::Array<Panel> sizes;

        /** The sizes fitted to fill a height: grown evenly among the panels that can grow and
            are open, or shrunk from the bottom up. Never below the minimum sizes. */
        PanelSizes fittedInto (int totalSpace) const;

        /** The sizes with one panel set to a height (within its limits) and the others moved
            to make room, fitted to the height. */
        PanelSizes withResizedPanel (int index, int panelHeight, int totalSpace) const;

        int getTotalSize() const noexcept;
        int getMinimumSize() const noexcept;

    private:
        /** Adds or takes space from the panels of [start, end), the last first, within their
            limits; what cannot be placed stays over. */
        void stretchFromTheEnd (int start, int end, int amount) noexcept;
    };

    ConcertinaPanel();
    ~ConcertinaPanel() override;

    /** Adds a panel at an index (-1: at the bottom), closed, with no maximum. The stack owns
        the component when told to. */
    void addPanel (int insertIndex, juce::Component* panel, bool takeOwnership);

    /** Takes a panel out of the stack (deleting it when the stack owns it). */
    void removePanel (juce::Component* panel);

    /** Sets a panel's minimum and maximum heights and lays the stack out again. */
    void setPanelSizeLimits (juce::Component* panel, int minimumSize, int maximumSize);

    int getNumPanels() const noexcept;
    juce::Component* getPanel (int index) const noexcept;

    /** The index of the holder that shows the component, -1 when none does. */
    int indexOfComp (juce::Component* panel) const noexcept;

    /** The component of the first holder, or null. */
    juce::Component* getFirstPanel() const noexcept;

    /** Sets a panel's height, above its minimum, with an animation; true when its size changed.
        A component the stack does not hold changes nothing. */
    bool setPanelSize (juce::Component* panel, int height, bool animate = true);

    /** Makes a panel as large as the stack allows. */
    bool expandPanelFully (juce::Component* panel);

    /** Expands a panel fully, or collapses it to its minimum when it is as large as it gets. */
    bool togglePanel (juce::Component* panel);

    void setLayout (const PanelSizes& sizes, bool animate);
    void applyLayout (const PanelSizes& sizes, bool animate);

    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    static constexpr int animationMs = 150;

    std::unique_ptr<PanelSizes> currentSizes;
    juce::OwnedArray<juce::Component> holders;
    juce::ComponentAnimator animator;

private:
    class PanelHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConcertinaPanel)
};

} // namespace QBX
