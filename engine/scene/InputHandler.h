#pragma once
#include "engine/core/Message.h"
#include "engine/core/MessageListener.h"
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"
#include "engine/scene/NodePrefetch.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Qor2 {

class GameNode;
class GameWindow;
class Mutex;
class iInputListener;

// Takes the input messages the window sends on the bus, queues them, and
// once a frame hands them one by one to the input listeners: the global ones
// first, then those of the node tree, the one drawn on top first. A message
// stops at the first listener that consumes it. Listeners that cannot be
// reached (hidden, obsolete, cut off by their parent or by a modal listener
// above them) are told to drop their input state instead.
class InputHandler : public iMessageListener, public iTask {
public:
    // Either may be missing; the queue's lock is named after the application.
    InputHandler(const boost::shared_ptr<GameWindow>& window, GameNode* root, const std::string& applicationName);
    ~InputHandler() override;
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // Queues input; moves only while the window is active. Losing the focus
    // queues one move to where the pointer is; regaining it cancels the input
    // of the whole tree.
    void OnMessage(const Message& message) override;
    // Delivers the queued messages, then lets the window choose its cursor.
    void Update(int32_t elapsedMs) override;

    // CancelInput on every listener below the node (not the node itself).
    void CancelSubtreeInput(GameNode* node);
    // Global listeners come before the tree's; the one added first is asked first.
    void AddGlobalListener(iInputListener* listener);
    // Also keeps a delivery in progress from reaching the listener again.
    void RemoveGlobalListener(iInputListener* listener);

    int32_t GetQueuedCount() const;
    const std::string& GetLockName() const { return m_LockName; }

private:
    // A listener asked in this frame. A node listener is held by a counted
    // reference, so that a handler that drops it from the tree cannot free it
    // under the frame; a global listener that is destroyed clears its entry.
    struct FrameListener {
        iInputListener* listener = nullptr;
        SmartPtr<GameNode> node;
    };

    void CollectTreeListeners();
    // Whether the walk goes on into the node's children.
    bool VisitNode(GameNode* node);
    void CancelCollected();
    void Deliver(const Message& message);
    static bool Offer(iInputListener& listener, const Message& message);

    boost::shared_ptr<GameWindow> m_Window;
    std::deque<Message> m_Queue;
    std::string m_LockName;
    std::unique_ptr<Mutex> m_Lock;
    SmartPtr<GameNode> m_Root;
    std::vector<FrameListener> m_FrameListeners;
    std::vector<iInputListener*> m_GlobalListeners;
    // The frame's first walk (this one) asks for the nodes the last one
    // visited.
    NodePrefetch m_LastWalk;
};

} // namespace Qor2
