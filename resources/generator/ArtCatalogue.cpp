/*
 * Builds the one table of pictures the generator writes, pairing each file name and expected size
 * with the function that draws it, and turns a drawn image into PNG bytes. Filmstrip entries take
 * their frame width, total height and frame count from the MorvekFilmstrips strip descriptions, so
 * their sizes come from that header rather than from literals here. Every other entry states its
 * size literally and has one frame. The table is built on the first call and kept; nothing is
 * drawn until a caller invokes an entry's draw. The generator's main walks the table in order,
 * draws each wanted entry, checks its size against the entry, then writes encodePng's bytes to the
 * file.
 */
#include "ArtCatalogue.h"
#include "ArtPieces.h"

#include "resources/MorvekFilmstrips.h"

namespace art
{
    // Returns the same vector on every call. It is a function-local static, so it is built once,
    // the first time this runs.
    const std::vector<ArtImage>& catalogue()
    {
        namespace S = MorvekFilmstrips;

        // Makes an entry from a strip description: the width is one frame's width, the height is
        // the description's height() and the frame count is its frames. The draw function is moved
        // into the entry.
        const auto strip = [] (const char* fileName, const S::Strip& s, std::function<juce::Image()> draw)
        {
            return ArtImage { fileName, s.frameWidth, s.height(), s.frames, std::move (draw) };
        };

        // Order here is the order in which the generator writes the files. Drawing functions that
        // take arguments are wrapped in lambdas without captures, because draw takes none. Each
        // entry's width and height must match what its function returns. Otherwise the generator
        // prints "failed" for that name and exits with 1 before writing it.
        static const std::vector<ArtImage> images {
            // filmstrips, frames stacked top to bottom
            strip ("knob_strip_big.png",               S::bigKnob, drawBigKnobStrip),
            strip ("knob_strip_small.png",             S::smallKnob, drawSmallKnobStrip),
            strip ("knob_strip_in_out.png",            S::inOutKnob, drawInOutKnobStrip),
            strip ("big_knob_ring.png",                S::knobArc, drawKnobRingStrip),
            strip ("width_knob_ring.png",              S::widthKnobArc, drawWidthRingStrip),
            strip ("lava_animation_strip.png",         S::lava, drawLavaStrip),
            strip ("meter_strip.png",                  S::meter, drawMeterStrip),
            strip ("switch_horizontal_strip.png",      S::horizontalSwitch, drawHorizontalSwitchStrip),
            strip ("switch_vertical_strip.png",        S::verticalSwitch, drawVerticalSwitchStrip),

            // backgrounds and panel pieces
            { "background.png",                 1300,   665, 1, drawMainBackground },
            { "bottom_background.png",          1300,   186, 1, drawExtraPanelBackground },
            { "width_frequency_slider_base.png", 128,    17, 1, drawFrequencySlot },
            { "lava_glow.png",                   492,   467, 1, drawLavaGlow },
            { "slider_thumb.png",                 10,    20, 1, drawSliderThumb },
            { "big_horizontal_bar.png",          230,    40, 1, drawHorizontalBar },

            // switches, lights and header buttons
            { "power_button_off.png",             14,    15, 1, [] { return drawStageSwitch (false); } },
            { "power_button_idle.png",            14,    15, 1, [] { return drawStageSwitch (true); } },
            { "clip_indicator_off.png",           32,    32, 1, [] { return drawClipLight (false); } },
            { "clip_indicator_on.png",            32,    32, 1, [] { return drawClipLight (true); } },
            { "knob_power_off.png",               27,    28, 1, [] { return drawPowerButton (false); } },
            { "knob_power_on.png",                27,    28, 1, [] { return drawPowerButton (true); } },
            { "kestrune_logo_idle.png",           47,    24, 1, [] { return drawLogo (false); } },
            { "kestrune_logo_click.png",          47,    24, 1, [] { return drawLogo (true); } },
            { "icon_resize_idle.png",             24,    24, 1, [] { return drawResizeIcon (false); } },
            { "icon_resize_click.png",            24,    24, 1, [] { return drawResizeIcon (true); } },
            { "icon_help_idle.png",               25,    24, 1, [] { return drawHelpIcon (false); } },
            { "icon_help_click.png",              25,    24, 1, [] { return drawHelpIcon (true); } },
            { "bottom_arrow_down_idle.png",       21,    20, 1, [] { return drawPanelArrow (false); } },
            { "bottom_arrow_up_idle.png",         21,    20, 1, [] { return drawPanelArrow (true); } },
            { "dropdown_arrow_down.png",          11,     7, 1, drawDropdownArrow },

            // the preset bar: idle, hover and click
            { "icon_load_preset_idle.png",        29,    22, 1, [] { return drawLoadPresetIcon (0); } },
            { "icon_load_preset_hover.png",       29,    22, 1, [] { return drawLoadPresetIcon (1); } },
            { "icon_load_preset_click.png",       29,    22, 1, [] { return drawLoadPresetIcon (2); } },
            { "icon_save_preset_idle.png",        22,    22, 1, [] { return drawSavePresetIcon (0); } },
            { "icon_save_preset_hover.png",       22,    22, 1, [] { return drawSavePresetIcon (1); } },
            { "icon_save_preset_click.png",       22,    22, 1, [] { return drawSavePresetIcon (2); } },
            { "previous_preset_idle.png",         13,     8, 1, [] { return drawPresetArrow (true, 0); } },
            { "previous_preset_hover.png",        13,     8, 1, [] { return drawPresetArrow (true, 1); } },
            { "previous_preset_click.png",        13,     8, 1, [] { return drawPresetArrow (true, 2); } },
            { "next_preset_idle.png",             13,     8, 1, [] { return drawPresetArrow (false, 0); } },
            { "next_preset_hover.png",            13,     8, 1, [] { return drawPresetArrow (false, 1); } },
            { "next_preset_click.png",            13,     8, 1, [] { return drawPresetArrow (false, 2); } },

            // the tips overlay's check box
            { "checkbox_empty.png",               20,    20, 1, [] { return drawCheckbox (false); } },
            { "checkbox_tick.png",                20,    20, 1, [] { return drawCheckbox (true); } },
        };

        // A reference to the static table, which lives until the program ends.
        return images;
    }

    // Encodes with JUCE's PNG writer into a fresh memory block and returns that block.
    juce::MemoryBlock encodePng (const juce::Image& image)
    {
        juce::MemoryBlock bytes;
        // false: the stream does not append to what the block holds. It writes from the start of
        // the block, which is empty here.
        juce::MemoryOutputStream out (bytes, false);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return bytes;
    }
}
