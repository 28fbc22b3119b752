#pragma once

/** How "Magnitude" scales a stage amount: the amount (0 to 100, as the user set it) times the
    magnitude (0 to 1). The chain hands each stage its amount so scaled, and the editor's knob
    arcs show the same product, so both read it from here. Pure arithmetic: any thread. */
namespace MorvekAmountRule
{
    constexpr float scaled (float amount, float magnitude) noexcept
    {
        return amount * magnitude;
    }
}
