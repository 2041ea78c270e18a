#pragma once
#include "engine/core/Message.h"
#include "engine/core/MessageListener.h"
#include "engine/core/TransactionVector.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <deque>
#include <vector>

namespace Qor2 {

// The engine's message bus. Every message reaches every listener, in
// subscription order: first the shared listeners (held weakly, so the bus
// keeps nobody alive), then the node listeners. A message sent while a
// delivery runs is queued and delivered after the earlier ones, and the
// listener lists stay fixed until the whole delivery has ended.
class MessageSender {
public:
    MessageSender() = default;
    virtual ~MessageSender() = default;
    MessageSender(const MessageSender&) = delete;
    MessageSender& operator=(const MessageSender&) = delete;

    void AddListener(const boost::shared_ptr<iMessageListener>& listener);

    // A listener the bus holds by plain pointer (scene-graph nodes, which are
    // counted by the tree). It must remove itself before it is destroyed;
    // when it does so during a delivery it gets nothing more of it.
    void AddNodeListener(iMessageListener* listener);

    // The shared listener that is this object, else the node listener.
    void RemoveListener(iMessageListener* listener);

    virtual void Send(const Message& message);

    bool IsDelivering() const { return m_Listeners.IsWalking() || m_NodeListeners.IsWalking(); }
    int32_t GetListenerCount() const { return m_Listeners.Size(); }
    int32_t GetNodeListenerCount() const { return m_NodeListeners.Size(); }

private:
    using WeakListener = boost::weak_ptr<iMessageListener>;

    void Deliver();
    void DeliverOne(const Message& message, std::vector<WeakListener>& gone);
    bool IsNodeListenerDropped(iMessageListener* listener) const;
    void EndDelivery(const std::vector<WeakListener>& gone);

    TransactionVector<WeakListener> m_Listeners;
    TransactionVector<iMessageListener*> m_NodeListeners;
    std::deque<Message> m_Queue;

    // Bookkeeping of the running delivery: shared listeners added during it
    // (so that removing one again is not lost) and node listeners removed
    // during it (never to be called again).
    std::vector<WeakListener> m_AddedDuringDelivery;
    std::vector<iMessageListener*> m_DroppedNodeListeners;
};

} // namespace Qor2
