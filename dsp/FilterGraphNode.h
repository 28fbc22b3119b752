#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QBX
{

/** What the two families of pull-driven filter bases share: the ports, the rates, the
    once-per-pass bookkeeping and the sink's mark and pull passes.

    `Filter` is the family's own base class (connections point at it) and `Index` its
    integer type for ports, rates and sizes. The families differ only in how strictly
    they check their arguments, which each keeps in its own setInputPort and
    processConditionally. */
template <typename Filter, typename Index>
class FilterGraphNode
{
public:
    struct Connection
    {
        Index outputPort = -1;
        Filter* filter = nullptr;
    };

    virtual ~FilterGraphNode() = default;

    virtual void setInputPort (Index inputPort, Filter* filter, Index outputPort) = 0;
    virtual void setInputPort (Index inputPort, Filter& filter, Index outputPort) = 0;

    virtual void setInputPortCount (Index count)
    {
        // A negative count would make the vectors try to grow to a huge size.
        const auto size = static_cast<std::size_t> (count > 0 ? count : 0);
        connections.resize (size);
        optionalInputs.resize (size);
        numInputPorts = count > 0 ? count : 0;
    }

    virtual void setOutputPortCount (Index count)       { numOutputPorts = count; }
    virtual void setAuxiliaryValue3 (Index value)       { auxiliaryValue3 = value; }
    virtual void invokeHook()                           { hook(); }
    virtual int getType() const = 0;
    virtual void processImpl (Index size) = 0;
    virtual void prepareOutputs (Index size) = 0;
    virtual void prepareProcess (Index size) = 0;
    virtual void hook() {}

    Index inputSamplingRate() const noexcept    { return inputRate; }
    Index outputSamplingRate() const noexcept   { return outputRate; }
    Index getAuxiliaryValue2() const noexcept   { return auxiliaryValue2; }

    Index getNumInputPorts() const noexcept     { return numInputPorts; }
    Index getNumOutputPorts() const noexcept    { return numOutputPorts; }
    Index getLastSize() const noexcept          { return lastSize; }
    bool needsProcessing() const noexcept       { return isReset; }
    const std::vector<Connection>& getConnections() const noexcept { return connections; }

protected:
    FilterGraphNode() = default;

    /** A size at this filter's output rate expressed at its input rate (product first). The
        product is taken in 64 bits so large blocks at high rates cannot overflow; callers
        make sure the output rate is not 0. */
    Index sizeAtInputRate (Index size) const noexcept
    {
        return static_cast<Index> (static_cast<std::int64_t> (size) * inputRate / outputRate);
    }

    /** Steps that follow the upstream pulls: prepare, process, and leave the pass. */
    void runOnce (Index size)
    {
        prepareOutputs (sizeAtInputRate (size));
        prepareProcess (size);
        processImpl (size);
        isReset = false;
        lastSize = size;
    }

    /** The sink's pass: flag every filter reachable from `filters` to run, then pull each
        one, so every filter runs at most once per pass and upstream filters first.
        The size handed to each driven filter is scaled from the sink's input rate to that
        filter's output rate; with a sink input rate of 0 there is no meaningful size, so
        nothing is pulled. */
    void markAndPull (const std::vector<Filter*>& filters, Index size)
    {
        for (auto* filter : filters)
        {
            auto& node = nodeOf (*filter);
            if (! node.isReset)
            {
                markUpstream (node);
                node.isReset = true;
            }
        }

        if (inputRate == 0)
            return;

        for (auto* filter : filters)
            filter->processConditionally (static_cast<Index> (static_cast<std::int64_t> (size)
                                                              * nodeOf (*filter).outputRate / inputRate));
    }

    static FilterGraphNode& nodeOf (Filter& filter) noexcept { return filter; }

    Index numInputPorts = 0;
    Index numOutputPorts = 0;
    Index inputRate = 44100;
    Index outputRate = 44100;
    std::vector<Connection> connections;
    Index auxiliaryValue1 = 0;
    Index auxiliaryValue2 = 0;
    Index auxiliaryValue3 = 0;
    Index lastSize = 0;
    std::vector<bool> optionalInputs;
    bool isReset = false;

private:
    static void markUpstream (FilterGraphNode& node)
    {
        for (const auto& connection : node.connections)
        {
            if (connection.filter == nullptr)
                continue;

            auto& upstream = nodeOf (*connection.filter);
            if (upstream.isReset)
                continue;

            upstream.isReset = true;
            markUpstream (upstream);
        }
    }
};

} // namespace QBX

namespace QBX
{

/** The part of a pipeline sink that both families share: the list of driven filters and
    the pass that runs them. The family's sink adds its own answer to setInputPort. */
template <typename Filter, typename Index>
class PipelineSinkNode : public Filter
{
public:
    ~PipelineSinkNode() override = default;

    int getType() const override                { return 0; }
    void processImpl (Index size) override      { this->markAndPull (filters, size); }
    void prepareOutputs (Index) override        {}
    void prepareProcess (Index) override        {}

    /** Adds a filter for the sink to drive; a null pointer is ignored. Not for use while
        a pass runs. */
    void addFilter (Filter* filter)
    {
        if (filter != nullptr)
            filters.push_back (filter);
    }

protected:
    PipelineSinkNode() = default;

    std::vector<Filter*> filters;
};

} // namespace QBX
