/*
 * Mirrors each listed parameter in an atomic slot at its index in paramIDs: parameterChanged
 * writes the slot, while handleAsyncUpdate and getLastValue read it. The derived class calls
 * addParameterListeners and then sendInitialUpdate, which feeds the tree's current values through
 * parameterChanged like any later change.
 */
#include "MultiValueAttachedControlBase.h"

namespace juce
{

MultiValueAttachedControlBase::MultiValueAttachedControlBase (AudioProcessorValueTreeState& s, const StringArray& ids)
    : state (s),
      paramIDs (ids),
      lastValues (std::make_unique<std::atomic<float>[]> ((size_t) ids.size())),
      messageThread (Thread::getCurrentThreadId())
{
    // Every slot starts at 0, the value getLastValue reports before any change arrives.
    JUCE_ASSERT_MESSAGE_THREAD

    for (int i = 0; i < paramIDs.size(); ++i)
        lastValues[(size_t) i].store (0.0f);
}

void MultiValueAttachedControlBase::addParameterListeners()
{
    // std::exchange returns the previous flag, so a repeated call registers nothing twice.
    if (std::exchange (listening, true))
        return;

    for (const auto& id : paramIDs)
        state.addParameterListener (id, this);
}

MultiValueAttachedControlBase::~MultiValueAttachedControlBase()
{
    // Listeners are removed first, so no other thread can trigger a fresh update after the pending
    // one is cancelled.
    removeParameterListeners();
    cancelPendingUpdate();
}

void MultiValueAttachedControlBase::removeParameterListeners()
{
    if (! std::exchange (listening, false))
        return;

    for (const auto& id : paramIDs)
        state.removeParameterListener (id, this);
}

void MultiValueAttachedControlBase::parameterChanged (const String& parameterID, float newValue)
{
    const auto index = paramIDs.indexOf (parameterID);

    if (index < 0)
        return;

    // Stored before either branch, so a pending async update also delivers this newest value.
    lastValues[(size_t) index].store (newValue);

    if (Thread::getCurrentThreadId() == messageThread)
    {
        cancelPendingUpdate();
        setValue (parameterID, newValue);
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void MultiValueAttachedControlBase::handleAsyncUpdate()
{
    // All slots are delivered, not only changed ones, because several triggerAsyncUpdate calls
    // collapse into one callback.
    for (int i = 0; i < paramIDs.size(); ++i)
        setValue (paramIDs[i], lastValues[(size_t) i].load());
}

void MultiValueAttachedControlBase::sendInitialUpdate()
{
    for (const auto& id : paramIDs)
        if (auto* value = state.getRawParameterValue (id))
            parameterChanged (id, value->load());
}

void MultiValueAttachedControlBase::setNewUnnormalisedValue (const String& parameterID, float newValue)
{
    if (wouldChange (parameterID, newValue))
    {
        auto* parameter = state.getParameter (parameterID);
        // The host expects a normalised value; wouldChange has already confirmed the parameter
        // exists.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (newValue));
    }
}

bool MultiValueAttachedControlBase::wouldChange (const String& parameterID, float newValue) const
{
    const auto* parameter = state.getParameter (parameterID);
    return parameter != nullptr && parameter->getValue() != parameter->convertTo0to1 (newValue);
}

float MultiValueAttachedControlBase::getLastValue (const String& parameterID) const
{
    const auto index = paramIDs.indexOf (parameterID);
    return index < 0 ? 0.0f : lastValues[(size_t) index].load();
}

} // namespace juce
