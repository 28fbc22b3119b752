// The concertina panel: how panel heights fill the stack, resize and toggle.

#include "ui/widgets/ConcertinaPanel.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using juce::Component;
using Concertina = QBX::ConcertinaPanel;
using Sizes = Concertina::PanelSizes;

namespace
{
    // Each triple is read in order as { size, min, max }, and the panels keep the order of the
    // list.
    Sizes sizesOf (std::initializer_list<std::array<int, 3>> panels)   // { size, min, max } each
    {
        Sizes s;
        for (const auto& p : panels)
            s.sizes.add ({ p[0], p[1], p[2] });
        return s;
    }

    std::vector<int> heights (const Sizes& s)
    {
        std::vector<int> h;
        for (const auto& p : s.sizes)
            h.push_back (p.size);
        return h;
    }

    // Used as a maximum that the sizes in these tests never reach.
    constexpr int big = 100000;

    /** A stack of three panels of 20 to 200 pixels in a 300-pixel high panel. */
    struct Stack
    {
        Stack()
        {
            // The size is set before any panel is added, so each addPanel lays out within the
            // 300-pixel height.
            concertina.setSize (100, 300);

            for (auto* p : { &a, &b, &c })
            {
                concertina.addPanel (-1, p, false);
                // Panels are added with false for ownership, so the stack's own members a, b and c
                // stay owned by the test.
                concertina.setPanelSizeLimits (p, 20, 200);
            }
        }

        std::vector<int> holderHeights() const
        {
            std::vector<int> h;
            for (auto* holder : concertina.holders)
                h.push_back (holder->getHeight());
            return h;
        }

        // Pumps the message loop until the animation stops. It returns false if the 2000 limit
        // runs out first, which the tests assert on.
        bool settle() { return pumpMessagesUntil ([this] { return ! concertina.animator.isAnimating(); }, 2000); }

        Component a, b, c;
        Concertina concertina;
    };
}

// Examples: three open 30s fitted into 150 share the extra 60, giving 50 each. Three 50s fitted
// into 100 lose 50 from the bottom up: the last panel drops to its minimum of 10 and the middle
// one gives the remaining 10. In the last case, 99 fitted into 100 puts the spare pixel on the
// first panel.
TEST (Concertina, fittingGrowsOpenPanelsEvenlyAndShrinksFromTheBottom)
{
    struct Case { Sizes sizes; int total; std::vector<int> expected; const char* what; };
    const Case cases[] = {
        { sizesOf ({ { 30, 10, big }, { 30, 10, big }, { 30, 10, big } }), 150, { 50, 50, 50 }, "open panels share" },
        { sizesOf ({ { 10, 10, big }, { 30, 10, big }, { 30, 10, big } }), 150, { 10, 70, 70 }, "a closed panel stays closed" },
        { sizesOf ({ { 30, 10, 30 },  { 30, 10, big }, { 30, 10, big } }), 150, { 30, 60, 60 }, "a panel at its maximum does not grow" },
        { sizesOf ({ { 10, 10, big }, { 10, 10, big } }), 50, { 10, 40 }, "all closed: the last takes the rest" },
        { sizesOf ({ { 50, 10, 60 },  { 50, 10, 60 } }), 200, { 60, 60 }, "the maxima cap the growth" },
        { sizesOf ({ { 50, 10, big }, { 50, 10, big }, { 50, 10, big } }), 100, { 50, 40, 10 }, "shrinking starts at the bottom" },
        { sizesOf ({ { 50, 10, big }, { 50, 20, big } }), 5, { 10, 20 }, "never below the minima: they overflow" },
        { sizesOf ({ { 33, 10, big }, { 33, 10, big }, { 33, 10, big } }), 100, { 34, 33, 33 }, "one pixel over" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (heights (c.sizes.fittedInto (c.total)), c.expected) << c.what;

    // An empty set of sizes fits into any total as still empty.
    EXPECT_TRUE (Sizes().fittedInto (100).sizes.isEmpty());
}

TEST (Concertina, resizingAPanelMovesTheOthers)
{
    const auto three = sizesOf ({ { 100, 20, 200 }, { 100, 20, 200 }, { 100, 20, 200 } });

    // the panels above give way first, from the nearest up; then those below, from the bottom
    EXPECT_EQ (heights (three.withResizedPanel (1, 180, 300)), (std::vector<int> { 20, 180, 100 }));
    EXPECT_EQ (heights (three.withResizedPanel (1, 500, 300)), (std::vector<int> { 20, 200, 80 })) << "limited to its maximum";
    EXPECT_EQ (heights (three.withResizedPanel (0, 0, 300)), (std::vector<int> { 20, 100, 180 })) << "limited to its minimum";
    // 250 is capped at 200, so 100 pixels are needed. Panel 1, the nearest above, gives 80 down to
    // its minimum of 20; panel 0 gives the remaining 20.
    EXPECT_EQ (heights (three.withResizedPanel (2, 250, 300)), (std::vector<int> { 80, 20, 200 }));
    EXPECT_EQ (heights (three.withResizedPanel (1, 77, 0)), (std::vector<int> { 100, 77, 100 })) << "no space: set as asked";
    // An index of -1 names no panel, so the sizes come back unchanged.
    EXPECT_EQ (heights (three.withResizedPanel (-1, 77, 300)), (std::vector<int> { 100, 100, 100 }));
}

TEST (Concertina, theStackFillsTheComponentAndOverflowsBelowTheMinima)
{
    Stack s;
    // all closed: the space goes to the last panels first, each up to its maximum
    EXPECT_EQ (s.holderHeights(), (std::vector<int> { 20, 80, 200 }));
    // Holders are stacked top to bottom, so each starts where the one above it ends.
    EXPECT_EQ (s.concertina.holders[1]->getY(), s.concertina.holders[0]->getHeight());
    EXPECT_EQ (s.a.getBounds(), s.concertina.holders[0]->getLocalBounds()) << "each panel fills its holder";

    s.concertina.setSize (100, 40);
    // At 40 pixels the minima total 60, so the stack runs 20 pixels past the component's bottom
    // edge.
    EXPECT_EQ (s.holderHeights(), (std::vector<int> { 20, 20, 20 }));
    EXPECT_EQ (s.concertina.holders[2]->getBottom(), 60);
}

TEST (Concertina, togglingExpandsThenCollapsesWithAnAnimation)
{
    Stack s;

    EXPECT_TRUE (s.concertina.togglePanel (&s.b));
    // The target size in currentSizes changes at once, while the holders only reach it once the
    // animation has run.
    EXPECT_EQ (s.concertina.currentSizes->sizes[1].size, 200);
    EXPECT_TRUE (s.concertina.animator.isAnimating());
    ASSERT_TRUE (s.settle());
    EXPECT_EQ (s.holderHeights()[1], 200);

    EXPECT_TRUE (s.concertina.togglePanel (&s.b));
    EXPECT_EQ (s.concertina.currentSizes->sizes[1].size, 20) << "collapsed to its minimum";
    ASSERT_TRUE (s.settle());
    EXPECT_EQ (s.holderHeights()[1], 20);

    EXPECT_TRUE (s.concertina.togglePanel (&s.b));
    EXPECT_EQ (s.concertina.currentSizes->sizes[1].size, 200);
}

TEST (Concertina, aRequestForAPanelItDoesNotHoldChangesNothing)
{
    Stack s;
    Component stranger;
    const auto before = heights (*s.concertina.currentSizes);

    // A component that is not held, or nullptr, yields -1 or false. Neither the sizes nor the
    // animator change.
    EXPECT_EQ (s.concertina.indexOfComp (&stranger), -1);
    EXPECT_FALSE (s.concertina.setPanelSize (&stranger, 150));
    EXPECT_FALSE (s.concertina.togglePanel (&stranger));
    EXPECT_FALSE (s.concertina.setPanelSize (nullptr, 150));
    EXPECT_EQ (heights (*s.concertina.currentSizes), before);
    EXPECT_FALSE (s.concertina.animator.isAnimating());
}

TEST (Concertina, panelsComeAndGo)
{
    Concertina concertina;
    EXPECT_EQ (concertina.getFirstPanel(), nullptr);

    Component a;
    auto* owned = new Component();
    concertina.addPanel (0, &a, false);
    // Inserting at index 0 puts `owned` in front, moving `a` to index 1. The sizes list grows in
    // step with the panels.
    concertina.addPanel (0, owned, true);

    EXPECT_EQ (concertina.getNumPanels(), 2);
    EXPECT_EQ (concertina.getFirstPanel(), owned);
    EXPECT_EQ (concertina.indexOfComp (&a), 1);
    EXPECT_EQ (concertina.currentSizes->sizes.size(), 2);

    // Removing a panel also removes its entry in currentSizes, so the two counts stay equal.
    concertina.removePanel (owned);
    EXPECT_EQ (concertina.getNumPanels(), 1);
    EXPECT_EQ (concertina.getFirstPanel(), &a);
    EXPECT_EQ (concertina.currentSizes->sizes.size(), 1);

    EXPECT_EQ (concertina.createAccessibilityHandler()->getRole(), juce::AccessibilityRole::group);
}
