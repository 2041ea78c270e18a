/*
 * Queues messages and delivers them one at a time, in sending order, to the shared listeners and
 * then to the node listeners. The outermost Send drains the queue through Deliver, while a Send
 * made from inside OnMessage only appends to it. Both lists are marked as walking for the whole
 * drain, and EndDelivery closes the walks and drops the shared listeners found expired.
 */
#include "engine/core/MessageSender.h"

#include <algorithm>

namespace Qor2 {

void MessageSender::AddListener(const boost::shared_ptr<iMessageListener>& listener)
{
    if (!listener)
        return;
    if (IsDelivering())
        m_AddedDuringDelivery.push_back(listener);
    m_Listeners.Add(listener);
}

void MessageSender::AddNodeListener(iMessageListener* listener)
{
    if (listener)
        m_NodeListeners.Add(listener);
}

void MessageSender::RemoveListener(iMessageListener* listener)
{
    if (!listener)
        return;
    // An expired entry locks to null and so never matches. A shared listener already in its
    // destructor therefore falls through to the node part, and a later delivery collects its
    // entry.
    for (const WeakListener& entry : m_Listeners.Items()) {
        if (entry.lock().get() == listener) {
            m_Listeners.Remove(entry);
            return;
        }
    }
    for (const WeakListener& entry : m_AddedDuringDelivery) {
        if (entry.lock().get() == listener) {
            m_Listeners.Remove(entry);
            return;
        }
    }
    // Always recorded, even when the node was only added during this
    // delivery: its pending add must not outlive it.
    m_NodeListeners.Remove(listener);
    if (IsDelivering())
        m_DroppedNodeListeners.push_back(listener);
}

void MessageSender::Send(const Message& message)
{
    // Queued before the check, so the running loop picks up a nested message: when a handler of
    // message 5 sends 6, the remaining listeners still get 5 first.
    m_Queue.push_back(message);
    if (IsDelivering())
        return;
    Deliver();
}

void MessageSender::Deliver()
{
    std::vector<WeakListener> gone;
    m_Listeners.BeginWalk();
    m_NodeListeners.BeginWalk();
    try {
        while (!m_Queue.empty()) {
            const Message current = m_Queue.front();
            m_Queue.pop_front();
            DeliverOne(current, gone);
        }
    } catch (...) {
        // Messages still waiting are discarded. The walks must end before the exception leaves, or
        // IsDelivering would stay true and later messages would only pile up.
        m_Queue.clear();
        EndDelivery(gone);
        throw;
    }
    EndDelivery(gone);
}

void MessageSender::DeliverOne(const Message& message, std::vector<WeakListener>& gone)
{
    // The lists do not change during the delivery, so the counts hold.
    const int32_t listenerCount = m_Listeners.Size();
    for (int32_t i = 0; i < listenerCount; ++i) {
        const WeakListener& entry = m_Listeners.Items()[i];
        // The locked pointer keeps the listener alive through its own OnMessage, even when that
        // call releases the last other owner.
        if (const boost::shared_ptr<iMessageListener> listener = entry.lock())
            listener->OnMessage(message);
        else
            gone.push_back(entry);
    }
    const int32_t nodeCount = m_NodeListeners.Size();
    for (int32_t i = 0; i < nodeCount; ++i) {
        iMessageListener* listener = m_NodeListeners.Items()[i];
        // Asked again before each call, because an earlier listener or message may have removed
        // and destroyed this node. The pointer is only compared here, not followed.
        if (!IsNodeListenerDropped(listener))
            listener->OnMessage(message);
    }
}

bool MessageSender::IsNodeListenerDropped(iMessageListener* listener) const
{
    return std::find(m_DroppedNodeListeners.begin(), m_DroppedNodeListeners.end(), listener)
        != m_DroppedNodeListeners.end();
}

void MessageSender::EndDelivery(const std::vector<WeakListener>& gone)
{
    m_AddedDuringDelivery.clear();
    m_DroppedNodeListeners.clear();
    m_NodeListeners.EndWalk();
    m_Listeners.EndWalk();
    // Each entry is expired, and expired entries are equal to one another,
    // so every removal drops one vanished listener.
    for (const WeakListener& entry : gone)
        m_Listeners.Remove(entry);
}

} // namespace Qor2
