#pragma once

/** The filmstrips of resources/images: the size of one frame and the number of frames, stacked
    top to bottom. Our art generator draws them so, its catalogue lists them so, and the editor
    cuts them so and lays out the controls that show them; all take the numbers from here.

    Plain constants: no thread owns anything here. */
namespace MorvekFilmstrips
{
    struct Strip
    {
        int frameWidth = 0, frameHeight = 0, frames = 0;

        /** The whole strip's height. */
        constexpr int height() const noexcept { return frameHeight * frames; }
    };

    inline constexpr Strip bigKnob { 160, 160, 101 };
    inline constexpr Strip smallKnob { 102, 102, 101 };
    inline constexpr Strip inOutKnob { 54, 54, 51 };
    inline constexpr Strip knobArc { 190, 190, 101 };
    inline constexpr Strip widthKnobArc { 190, 190, 101 };
    inline constexpr Strip lava { 365, 365, 16 };
    inline constexpr Strip meter { 114, 475, 101 };
    inline constexpr Strip horizontalSwitch { 28, 12, 2 };
    inline constexpr Strip verticalSwitch { 12, 28, 2 };
}
