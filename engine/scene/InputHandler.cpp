/*
 * Collects input messages as they arrive and delivers them in Update, after rebuilding the list of
 * reachable listeners from the node tree. The walk fills that list from back to front and
 * reversing it gives the order of asking. Update holds m_Lock while handlers run, and these may
 * re-enter OnMessage or RemoveGlobalListener, so the lock must admit the thread that already holds
 * it.
 */
#include "engine/scene/InputHandler.h"

#include "engine/core/Mutex.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/GameWindow.h"
#include "engine/scene/InputListener.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/scene/GameNode.h"
#include "engine/graphics/WindowHelpers.h"

#include <algorithm>

namespace Qor2 {
namespace {

// Null when the payload is absent or of another type, so receivers have to test it.
template <typename T> const T* PayloadAs(const Message& message)
{
    return dynamic_cast<const T*>(message.GetData().get());
}

bool IsQueuedInput(int32_t id)
{
    // The range test depends on the numeric order of the message constants. MSG_MOUSE_MOVE must
    // stay outside it, or OnMessage would queue moves without asking whether the window is active.
    return (id >= MSG_LBUTTON_DOWN && id <= MSG_MOUSE_LEAVE) || id == MSG_KEY_DOWN || id == MSG_KEY_UP
        || id == MSG_CHAR;
}

} // namespace

// Members are initialised in the order of their declaration, so m_LockName has to be declared
// before m_Lock, which is created from it.
InputHandler::InputHandler(
    const boost::shared_ptr<GameWindow>& window, GameNode* root, const std::string& applicationName)
    : m_Window(window)
    , m_LockName("InputHandler " + applicationName)
    , m_Lock(CreateMutex(m_LockName))
    , m_Root(root)
{
}

// Defined here because destroying the unique_ptr needs the full Mutex type, which the header only
// declares.
InputHandler::~InputHandler() = default;

void InputHandler::OnMessage(const Message& message)
{
    ScopedLock lock(m_Lock.get());
    const int32_t id = message.GetId();
    if (IsQueuedInput(id)) {
        m_Queue.push_back(message);
        return;
    }
    if (id == MSG_MOUSE_MOVE) {
        // Without a window there is no focus to ask about, and moves are queued unconditionally.
        if (!m_Window || m_Window->IsActive())
            m_Queue.push_back(message);
        return;
    }
    if (id != MSG_ACTIVE_CHANGED)
        return;
    const auto* active = PayloadAs<TemplateMessageData<bool>>(message);
    if (!active)
        return;
    if (active->GetValue()) {
        CancelSubtreeInput(m_Root.Get());
        return;
    }
    // Whatever hovers under the pointer learns where it was left; the
    // position is not clamped and may lie outside the game.
    int32_t x = 0;
    int32_t y = 0;
    GetMousePosition(m_Window.get(), x, y);
    // Pushed straight into the queue, because the window has just lost the focus and the check
    // above would drop the move.
    m_Queue.push_back(
        Message(MSG_MOUSE_MOVE, new MouseMessageData(0, static_cast<float>(x), static_cast<float>(y), false)));
}

void InputHandler::Update(int32_t elapsedMs)
{
    ScopedLock lock(m_Lock.get());
    m_FrameListeners.clear();
    CollectTreeListeners();
    // Globals are appended after the walk, so a modal node cannot cancel them, and the reversal
    // puts them in front. With tree listeners A, B and globals added as G1, G2, the stored globals
    // are G2, G1; the list A, B, G2, G1 becomes G1, G2, B, A.
    for (iInputListener* global : m_GlobalListeners)
        m_FrameListeners.push_back(FrameListener { global, {} });
    std::reverse(m_FrameListeners.begin(), m_FrameListeners.end());

    // A listener's action may make the window send more input at once; it
    // joins the queue and is delivered in this frame.
    while (!m_Queue.empty()) {
        // Copied and removed before delivery, so that input queued by a handler lines up behind
        // it.
        const Message message = m_Queue.front();
        m_Queue.pop_front();
        Deliver(message);
    }

    if (m_Window) {
        m_Window->UpdateCursor(false);
        m_Window->AnimateCursor(elapsedMs);
    }
    // Releases the counted node references that kept this frame's listeners alive.
    m_FrameListeners.clear();
}

void InputHandler::CollectTreeListeners()
{
    // Has to come before the first Note, while the list still holds the nodes of the previous
    // walk.
    m_LastWalk.AskForNoted();
    GameNode* root = m_Root.Get();
    GameNode* node = root;
    // Visits parents before children without recursion: a root with children A and B, where A has
    // a child A1, gives root, A, A1, B. When VisitNode refuses a node its children are skipped.
    // The climb ends at the root, so the root's own siblings are not visited.
    while (node) {
        m_LastWalk.Note(node);
        if (VisitNode(node) && node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        while (node != root && !node->GetNextSibling())
            node = node->GetParent();
        if (node == root)
            break;
        node = node->GetNextSibling();
    }
}

bool InputHandler::VisitNode(GameNode* node)
{
    iInputListener* listener = node->GetRoles().inputListener;
    if (node->IsObsolete() || !node->IsVisible()) {
        // CancelSubtreeInput leaves out the node itself, so its own listener is cancelled
        // separately.
        if (listener)
            listener->CancelInput();
        CancelSubtreeInput(node);
        return false;
    }
    if (!listener)
        return true;
    // Runs before this listener is added, so it drops only what was collected earlier, its
    // ancestors included. It applies even when the modal listener is not clickable.
    if (listener->IsModal())
        CancelCollected();
    if (listener->IsClickable()) {
        // One listener may serve several nodes; only its latest, topmost place is kept. If nodes A
        // and C share L and B has M, the list L, M becomes M, L.
        m_FrameListeners.erase(std::remove_if(m_FrameListeners.begin(), m_FrameListeners.end(),
                                   [listener](const FrameListener& entry) { return entry.listener == listener; }),
            m_FrameListeners.end());
        m_FrameListeners.push_back(FrameListener { listener, SmartPtr<GameNode>(node) });
    }
    if (listener->HasChildInput())
        return true;
    CancelSubtreeInput(node);
    return false;
}

void InputHandler::CancelCollected()
{
    for (const FrameListener& entry : m_FrameListeners) {
        if (entry.listener)
            entry.listener->CancelInput();
    }
    m_FrameListeners.clear();
}

void InputHandler::CancelSubtreeInput(GameNode* node)
{
    if (!node)
        return;
    // Goes through the whole subtree whatever the visibility or flags of its nodes, so listeners
    // that are already idle are cancelled too.
    for (GameNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (iInputListener* listener = child->GetRoles().inputListener)
            listener->CancelInput();
        CancelSubtreeInput(child);
    }
}

void InputHandler::Deliver(const Message& message)
{
    // Entries may be cleared while the message travels, never removed, so
    // the positions stay put.
    for (size_t i = 0; i < m_FrameListeners.size(); ++i) {
        // Read again for each message, since an earlier handler may have cleared the entry. A
        // message nobody consumes is dropped.
        iInputListener* listener = m_FrameListeners[i].listener;
        if (listener && Offer(*listener, message))
            return;
    }
}

bool InputHandler::Offer(iInputListener& listener, const Message& message)
{
    switch (message.GetId()) {
    case MSG_MOUSE_MOVE:
        return listener.OnMouseMove(PayloadAs<MouseMessageData>(message));
    case MSG_LBUTTON_DOWN:
        return listener.OnMouseDown(PayloadAs<MouseMessageData>(message));
    case MSG_LBUTTON_UP:
        return listener.OnMouseUp(PayloadAs<MouseMessageData>(message));
    case MSG_MBUTTON_DOWN:
        return listener.OnMiddleDown(PayloadAs<MouseMessageData>(message));
    case MSG_MBUTTON_UP:
        return listener.OnMiddleUp(PayloadAs<MouseMessageData>(message));
    case MSG_RBUTTON_DOWN:
        return listener.OnRightDown(PayloadAs<MouseMessageData>(message));
    case MSG_RBUTTON_UP:
        return listener.OnRightUp(PayloadAs<MouseMessageData>(message));
    case MSG_MOUSE_WHEEL:
        return listener.OnMouseWheel(PayloadAs<ScrollMessageData>(message));
    case MSG_MOUSE_LEAVE:
        return listener.OnMouseLeave();
    case MSG_KEY_DOWN:
        return listener.OnKeyDown(PayloadAs<KeyboardMessageData>(message));
    case MSG_KEY_UP:
        return listener.OnKeyUp(PayloadAs<KeyboardMessageData>(message));
    case MSG_CHAR:
        return listener.OnChar(PayloadAs<KeyboardMessageData>(message));
    default:
        return false;
    }
}

void InputHandler::AddGlobalListener(iInputListener* listener)
{
    if (!listener)
        return;
    // Prevents duplicates: adding a listener again moves it behind the other globals. Its entry in
    // a running frame is cleared too, so it is next asked in the following Update.
    RemoveGlobalListener(listener);
    ScopedLock lock(m_Lock.get());
    m_GlobalListeners.insert(m_GlobalListeners.begin(), listener);
}

void InputHandler::RemoveGlobalListener(iInputListener* listener)
{
    ScopedLock lock(m_Lock.get());
    const auto found = std::find(m_GlobalListeners.begin(), m_GlobalListeners.end(), listener);
    if (found != m_GlobalListeners.end())
        m_GlobalListeners.erase(found);
    // Cleared rather than erased, because Deliver may be stepping through this list by index.
    // Entries with a node are left alone.
    for (FrameListener& entry : m_FrameListeners) {
        if (entry.listener == listener && !entry.node)
            entry.listener = nullptr;
    }
}

int32_t InputHandler::GetQueuedCount() const
{
    ScopedLock lock(m_Lock.get());
    // A message being delivered is no longer counted, as Update removes it first.
    return static_cast<int32_t>(m_Queue.size());
}

} // namespace Qor2
