/*
 * Checks and records the connections of a pull-driven filter graph and runs a processing pass
 * through it. setInputPort validates both ports, stores the link, then compares sample rates.
 * processConditionally recurses into each connected upstream filter, converting the size to its
 * input rate, before running this filter. The pipeline sink rejects connections in both forms.
 */
#include "ATKBaseFilter.h"

namespace ATK
{

void BaseFilter::setInputPort (std::int64_t inputPort, BaseFilter* filter, std::int64_t outputPort)
{
    if (filter == nullptr || outputPort < 0 || outputPort >= filter->numOutputPorts)
        throw RuntimeError ("Output port does not exist for this filter");

    if (inputPort < 0 || inputPort >= numInputPorts)
        throw RuntimeError ("Input port doesn't exist for this filter");

    connections[(std::size_t) inputPort] = { outputPort, filter };

    if (inputRate != filter->outputRate)
        throw RuntimeError ("Input sample rate from this filter must be equal to the output sample rate of the connected filter");
}

void BaseFilter::processConditionally (std::int64_t size)
{
    if (size == 0)
        return;

    if (outputRate == 0)
        throw RuntimeError ("Output sampling rate is 0, must be non 0 to compute the needed size for filters processing");

    if (! isReset)
        return;

    // Every upstream filter gets this one size, which holds because setInputPort requires each
    // connected output rate to equal this filter's input rate.
    const auto upstreamSize = sizeAtInputRate (size);

    for (std::size_t port = 0; port < connections.size(); ++port)
    {
        if (auto* upstream = connections[port].filter)
            upstream->processConditionally (upstreamSize);
        else if (! optionalInputs[port])
            throw RuntimeError ("Input port " + std::to_string (port) + " is not connected");
    }

    runOnce (size);
}

void PipelineGlobalSinkFilter::setInputPort (std::int64_t, BaseFilter*, std::int64_t)
{
    throw RuntimeError ("This function must not be called on pipelines");
}

void PipelineGlobalSinkFilter::setInputPort (std::int64_t inputPort, BaseFilter& filter, std::int64_t outputPort)
{
    // Forwards to the pointer form, which throws, so the reference form throws as well.
    setInputPort (inputPort, &filter, outputPort);
}

} // namespace ATK
