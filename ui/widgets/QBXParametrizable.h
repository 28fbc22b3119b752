#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{

/** A control bound to one plug-in parameter. The editor asks a control for its parameter
    through this interface to tell the host which parameter lies under the mouse; the
    attachment makers hand the parameter over. Message thread only. */
class QBXParametrizable
{
public:
    virtual ~QBXParametrizable() = default;

    /** The bound parameter, null while unbound. */
    virtual RangedAudioParameter* getParameter() = 0;
    virtual void setParameter (RangedAudioParameter* newParameter) = 0;
};

} // namespace juce
