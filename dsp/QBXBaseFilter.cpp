/*
 * Connects ports and pulls processing through a graph of filters. Each filter first asks its
 * upstream connections for the block size at its input rate, then runs itself. The sink's
 * setInputPort overloads do nothing.
 */
#include "QBXBaseFilter.h"

namespace QBX
{

void QBXBaseFilter::setInputPort (int inputPort, QBXBaseFilter* filter, int outputPort)
{
    // Out-of-range port numbers are ignored rather than stored.
    if (inputPort >= 0 && inputPort < numInputPorts)
        connections[(std::size_t) inputPort] = { outputPort, filter };
}

void QBXBaseFilter::processConditionally (int size)
{
    // A zero size, a filter not flagged for this pass, or an output rate of 0 all return without
    // work.
    if (size == 0 || ! isReset || outputRate == 0)
        return;

    const auto upstreamSize = sizeAtInputRate (size);

    // Upstream filters are pulled depth first before this filter runs, and empty connections are
    // skipped.
    for (const auto& connection : connections)
        if (connection.filter != nullptr)
            connection.filter->processConditionally (upstreamSize);

    runOnce (size);
}

// Both overloads are empty, so a sink never gains inputs.
void PipelineGlobalSinkFilter::setInputPort (int, QBXBaseFilter*, int) {}
void PipelineGlobalSinkFilter::setInputPort (int, QBXBaseFilter&, int) {}

} // namespace QBX
