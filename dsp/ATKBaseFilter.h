#pragma once

#include "FilterGraphNode.h"

#include <stdexcept>
#include <string>

namespace ATK
{

/** The error every misuse of the checked filter graph throws. */
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError (const char* message) : std::runtime_error (message) {}
    explicit RuntimeError (const std::string& message) : std::runtime_error (message) {}
    RuntimeError (const RuntimeError&) = default;
};

/** Base of a pull-driven graph of filters with 64-bit ports, rates and sizes, which
    throws RuntimeError on every misuse it can see. QBX::QBXBaseFilter is the unchecked
    twin. */
class BaseFilter : public QBX::FilterGraphNode<BaseFilter, std::int64_t>
{
public:
    ~BaseFilter() override = default;

    /** Connects an input port. Checks, in this order: the connected filter has the output
        port, this filter has the input port; then it stores the connection and, when the
        rates differ, throws with the connection left in place. A null filter has no
        output ports. */
    void setInputPort (std::int64_t inputPort, BaseFilter* filter, std::int64_t outputPort) override;
    using FilterGraphNode::setInputPort;

    /** Runs upstream filters and then this one, once per pass of the driving sink. Throws
        when the output rate is 0 or a port that is not optional has no filter. */
    void processConditionally (std::int64_t size);

protected:
    BaseFilter() = default;
};

/** The checked twin of QBX::PipelineGlobalSinkFilter. */
class PipelineGlobalSinkFilter : public QBX::PipelineSinkNode<BaseFilter, std::int64_t>
{
public:
    PipelineGlobalSinkFilter() = default;
    ~PipelineGlobalSinkFilter() override = default;

    /** A pipeline sink takes no connections: both forms throw. */
    void setInputPort (std::int64_t inputPort, BaseFilter* filter, std::int64_t outputPort) override;
    void setInputPort (std::int64_t inputPort, BaseFilter& filter, std::int64_t outputPort) override;
};

} // namespace ATK
