#pragma once

// Pieces one picture draws and another reuses: the slot of the frequency sliders is its own
// picture beside the Width slider and part of the main background beside the Boost one.

#include "ArtCanvas.h"

namespace art
{
    Canvas drawFrequencySlotCanvas();
}
