#pragma once

#include "FilterGraphNode.h"

namespace QBX
{

/** Base of a pull-driven graph of filters: numbered input ports, each fed by an output
    port of another filter. This family trusts its callers and checks nothing beyond
    what keeps memory safe; ATK::BaseFilter is the checked twin. */
class QBXBaseFilter : public FilterGraphNode<QBXBaseFilter, int>
{
public:
    ~QBXBaseFilter() override = default;

    /** Connects an input port; a port that does not exist is ignored. */
    void setInputPort (int inputPort, QBXBaseFilter* filter, int outputPort) override;
    using FilterGraphNode::setInputPort;

    /** Runs upstream filters and then this one, once per pass of the driving sink.

        Upstream filters are asked for the block size at this filter's input rate. With an
        output rate of 0 that size cannot be worked out, so the filter stays due and does
        nothing. */
    void processConditionally (int size);

protected:
    QBXBaseFilter() = default;
};

/** A sink that drives a whole pipeline: each pass flags every filter reachable from the
    driven filters and then pulls each one. Call processImpl with the block size to run
    a pass. */
class PipelineGlobalSinkFilter : public PipelineSinkNode<QBXBaseFilter, int>
{
public:
    PipelineGlobalSinkFilter() = default;
    ~PipelineGlobalSinkFilter() override = default;

    /** A sink has no inputs of its own: connecting to it does nothing. */
    void setInputPort (int inputPort, QBXBaseFilter* filter, int outputPort) override;
    void setInputPort (int inputPort, QBXBaseFilter& filter, int outputPort) override;
};

} // namespace QBX
