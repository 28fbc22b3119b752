#pragma once

#include <juce_core/juce_core.h>

namespace QBX
{

/** A control with a hint text that the editor's contextual help shows. Message thread only. */
class HintClient
{
public:
    virtual ~HintClient() = default;
    virtual juce::String getHint() = 0;
};

/** A hint client that keeps its text; empty until set. */
class SettableHintClient : public HintClient
{
public:
    ~SettableHintClient() override = default;

    juce::String getHint() override                { return hint; }
    virtual void setHint (const juce::String& newHint) { hint = newHint; }

private:
    juce::String hint;
};

} // namespace QBX
