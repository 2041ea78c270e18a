/*
 * Tests the way of an input event from the SDL queue to the listeners. A test builds a node tree,
 * pushes events and calls Frame, which turns them into messages and lets the input handler offer
 * them; nothing is offered before that. Global listeners are asked first, then the tree from front
 * to back, with children before their parent and later siblings before earlier ones, until one
 * consumes the offer. Listeners write each offer into the shared m_Log, so comparing the whole log
 * checks order and absence at once.
 */
#include "tests/engine/graphics/InputTestSupport.h"

#include <memory>

namespace {

using InputDelivery = InputTesting::InputFixture;
using InputTesting::InputFixture;
using InputTesting::ListenerNode;
using InputTesting::LoggingListener;
using Strings = std::vector<std::string>;

// A dialog with a button inside, drawn over a panel behind it, and one
// global listener: who is offered a click, and where it stops.
struct StopCase {
    const char* consumer;
    Strings expected;
};

class InputOrder : public InputFixture, public ::testing::WithParamInterface<StopCase> { };

TEST_P(InputOrder, TopmostListenerIsAskedFirstAndTheClickStopsWhereItIsTaken)
{
    LoggingListener global("global", &m_Log);
    m_Handler->AddGlobalListener(&global);
    // The order of adding is the drawing order: "dialog" comes after "behind", lies over it and is
    // asked before it.
    AddListener(m_Root.Get(), "behind");
    ListenerNode* dialog = AddListener(m_Root.Get(), "dialog");
    ListenerNode* button = AddListener(dialog, "button");
    const std::string consumer = GetParam().consumer;
    // Both halves of the click have to be consumed, since each is offered separately; taking
    // "down" alone would let "up" travel on to "behind". With "nobody" neither branch applies and
    // the sets stay empty.
    if (consumer == "dialog")
        dialog->consumes = { "down", "up" };
    else if (consumer == "button")
        button->consumes = { "down", "up" };

    Click(100, 100);
    Frame();
    EXPECT_EQ(m_Log, GetParam().expected) << "consumer: " << consumer;
}

// The last argument turns each consumer into a test name, so consumers must be unique and consist
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Consumers, InputOrder,
    ::testing::Values(StopCase { "nobody",
                          { "global down", "button down", "dialog down", "behind down", "global up", "button up",
                              "dialog up", "behind up" } },
        StopCase { "dialog", { "global down", "button down", "dialog down", "global up", "button up", "dialog up" } },
        StopCase { "button", { "global down", "button down", "global up", "button up" } }),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.consumer); });

TEST_F(InputDelivery, MessagesOfOneFrameArriveInTheirOrder)
{
    ListenerNode* target = AddListener(m_Root.Get(), "target");
    target->logPositions = true;
    Click(10, 20);
    PushButton(true, SDL_BUTTON_RIGHT, 30, 40);
    PushText("k");
    Frame();
    EXPECT_EQ(m_Log, (Strings { "target down 10,20", "target up 10,20", "target right down 30,40", "target char k" }));
    m_Log.clear();
    // Nothing was pushed since the last frame, so any entry now would be a message delivered
    // twice.
    Frame();
    EXPECT_TRUE(m_Log.empty()) << "the queue is empty after a frame";
}

TEST_F(InputDelivery, DroppedFilesReachNoListener)
{
    AddListener(m_Root.Get(), "node");
    m_Window->SetAcceptFiles(true);
    SDL_Event drop {};
    drop.type = SDL_DROPFILE;
    // The file name of a drop event is released with SDL_free by whoever handles it, so it must
    // come from SDL's allocator and cannot be a literal.
    drop.drop.file = SDL_strdup("/tmp/somewhere.txt");
    Push(drop);
    Frame();
    EXPECT_TRUE(m_Log.empty());
    // An empty log would also result if the window had never sent the message; this check rules
    // that out.
    EXPECT_EQ(m_Listener->Ids(), (std::vector<int32_t> { Qor2::MSG_FILES_DROPPED })) << "the window did send it";
}

TEST_F(InputDelivery, ModalListenerCutsOffWhatLiesBehindButNotTheGlobalListeners)
{
    LoggingListener global("global", &m_Log);
    m_Handler->AddGlobalListener(&global);
    ListenerNode* behind = AddListener(m_Root.Get(), "behind");
    ListenerNode* modal = AddListener(m_Root.Get(), "modal");
    modal->SetModal(true);
    AddListener(modal, "inside");
    // Added after the modal node, so it lies in front of it and is still asked, just like
    // "inside", the modal node's own child.
    AddListener(m_Root.Get(), "above");

    Click(5, 5);
    Frame();
    // The second frame has no input, yet it raises the cancel count of "behind" to 2: cancelling
    // does not depend on messages.
    Frame();
    EXPECT_EQ(m_Log,
        (Strings { "global down", "above down", "inside down", "modal down", "global up", "above up", "inside up",
            "modal up" }));
    EXPECT_EQ(behind->cancels, 2) << "cancelled once in every frame";
    EXPECT_EQ(modal->cancels, 0);
}

TEST_F(InputDelivery, HiddenAndCutOffListenersAreCancelledEveryFrameAndAskedNothing)
{
    ListenerNode* hidden = AddListener(m_Root.Get(), "hidden");
    ListenerNode* belowHidden = AddListener(hidden, "below hidden");
    hidden->SetVisible(false);
    ListenerNode* closed = AddListener(m_Root.Get(), "closed");
    closed->SetChildInput(false);
    // The node between is no listener; it shows that closing a node to child input reaches through
    // the whole subtree and not just its direct children.
    Qor2::GameNode* plain = new Qor2::GameNode("plain");
    closed->AddChild(plain);
    ListenerNode* belowClosed = AddListener(plain, "below closed");
    ListenerNode* gone = AddListener(m_Root.Get(), "gone");
    gone->SetObsolete(true);
    ListenerNode* unclickable = AddListener(m_Root.Get(), "unclickable");
    // Unlike hiding, this takes out the node alone: its child is still offered every click.
    unclickable->SetClickable(false);
    ListenerNode* belowUnclickable = AddListener(unclickable, "below unclickable");

    for (int frame = 0; frame < 3; ++frame) {
        Click(1, 1);
        Frame();
    }
    EXPECT_EQ(hidden->cancels, 3);
    EXPECT_EQ(belowHidden->cancels, 3);
    EXPECT_EQ(belowClosed->cancels, 3);
    EXPECT_EQ(gone->cancels, 3);
    EXPECT_EQ(closed->cancels, 0) << "the listener itself still takes input";
    EXPECT_EQ(unclickable->cancels, 1) << "once, when it was made unclickable";
    // "unclickable" was added last, so its child is in front of "closed". The other four listeners
    // must not appear at all.
    const Strings once { "below unclickable down", "closed down", "below unclickable up", "closed up" };
    Strings expected;
    for (int frame = 0; frame < 3; ++frame)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(m_Log, expected);
    EXPECT_EQ(belowUnclickable->cancels, 0);
}

TEST_F(InputDelivery, InactiveWindowDropsMovesAndRegainingTheFocusCancelsFirst)
{
    ListenerNode* node = AddListener(m_Root.Get(), "node");
    // With cancels logged, the single move expected below also shows that losing the focus cancels
    // nothing by itself.
    node->logCancels = true;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushMotion(10, 10);
    PushMotion(20, 20);
    Frame();
    EXPECT_EQ(m_Log, (Strings { "node move" })) << "one move where the pointer was left, none of the later ones";

    m_Log.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushMotion(30, 30);
    Click(30, 30);
    Frame();
    // The cancel has to come before the input of the same frame, so that a listener clears its old
    // state first and does not lose the new press.
    EXPECT_EQ(m_Log, (Strings { "node cancel", "node move", "node down", "node up" }));
}

TEST_F(InputDelivery, ListenerDroppedDuringAFrameOutlivesTheFrame)
{
    bool destroyed = false;
    ListenerNode* dropped = AddListener(m_Root.Get(), "dropped", &destroyed);
    ListenerNode* dropper = AddListener(m_Root.Get(), "dropper");
    // Runs in the middle of the delivery, while "dropped" is still waiting for the same message.
    // After the two calls the test holds no claim on the node, so the pointer is cleared and the
    // later click does not touch it again.
    dropper->onOffer = [&](const std::string& kind) {
        if (kind == "down" && dropped) {
            dropped->RemoveFromParent();
            dropped->Release();
            dropped = nullptr;
        }
    };
    Click(50, 50);
    Frame();
    EXPECT_TRUE(destroyed) << "released with the frame";
    // The removed node still gets both messages of the running frame, because the handler keeps
    // the frame's listeners alive until it ends. From the next frame on it is gone.
    EXPECT_EQ(m_Log, (Strings { "dropper down", "dropped down", "dropper up", "dropped up" }));

    m_Log.clear();
    Click(50, 50);
    Frame();
    EXPECT_EQ(m_Log, (Strings { "dropper down", "dropper up" }));
}

TEST_F(InputDelivery, GlobalListenerDestroyedByAnEarlierOneIsNotCalled)
{
    auto first = std::make_unique<LoggingListener>("first", &m_Log);
    auto second = std::make_unique<LoggingListener>("second", &m_Log);
    m_Handler->AddGlobalListener(first.get());
    m_Handler->AddGlobalListener(second.get());
    // Runs for the "down" and again for the "up"; the second reset finds an empty pointer and does
    // nothing. Global listeners are plain pointers, so the handler must notice the destruction
    // before it reaches "second".
    first->onOffer = [&](const std::string&) { second.reset(); };
    AddListener(m_Root.Get(), "node");
    Click(50, 50);
    Frame();
    EXPECT_EQ(m_Log, (Strings { "first down", "node down", "first up", "node up" }));
}

TEST_F(InputDelivery, GlobalListenerAddedAgainMovesToTheFront)
{
    LoggingListener first("first", &m_Log);
    LoggingListener second("second", &m_Log);
    m_Handler->AddGlobalListener(&first);
    m_Handler->AddGlobalListener(&second);
    // Adding "first" again does not enter it twice: it moves behind "second" in the order of
    // asking and still gets each message once.
    m_Handler->AddGlobalListener(&first);
    PushText("x");
    Frame();
    EXPECT_EQ(m_Log, (Strings { "second char x", "first char x" }));
    m_Log.clear();
    m_Handler->RemoveGlobalListener(&second);
    PushText("y");
    Frame();
    EXPECT_EQ(m_Log, (Strings { "first char y" }));
}

} // namespace
