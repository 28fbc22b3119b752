#pragma once

/** Where a linear level (1.0 = full scale) puts a level meter, from 0 (bottom) to 1 (top):
    straight lines between the dB marks of the layout table (-40, -30, -20, -10, -5 and 0 dB
    at 0.22, 0.42, 0.62, 0.81, 0.91 and 1), from floorPosition at -100 dB and below; above
    0 dB the meter stays full. A level of 0 or less, or one that is not a finite number,
    counts as -100 dB. Pure arithmetic: any thread. */
float meterPositionForDecibels (float level, float floorPosition);
