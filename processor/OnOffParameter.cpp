/*
 * Reports the bool parameter's value as exactly 0 or 1, taken from its on/off state.
 */
#include "OnOffParameter.h"

float OnOffParameter::getValue() const
{
    return get() ? 1.0f : 0.0f;
}
