/*
 * Checks the order and reach of message delivery by letting every listener append to one journal,
 * which is then compared whole. A test sends from outside, and a listener's m_React may send, add
 * or remove while that delivery runs. Messages sent from inside wait until the current one has
 * gone round, then go out before the outer Send returns. Ordinary listeners removed meanwhile
 * still hear the rest of the delivery, while node listeners are dropped at once.
 */
#include "engine/core/MessageSender.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Qor2::Message;
using Qor2::MessageSender;

// Records "<name>:<id>" for each message and runs an optional reaction.
class RecordingListener : public Qor2::iMessageListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& journal)
        : m_Name(std::move(name))
        , m_Journal(journal)
    {
    }

    void OnMessage(const Message& message) override
    {
        // Written before the reaction runs, so the journal shows the receipt even if the reaction
        // removes this listener or sends another message.
        m_Journal.push_back(m_Name + ":" + std::to_string(message.GetId()));
        if (m_React)
            m_React(message);
    }

    // May stay empty. A reaction that sends has to check the id first, because its own message
    // comes back to it and would otherwise set off another send without end.
    std::function<void(const Message&)> m_React;

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
};

class MessageBus : public ::testing::Test {
protected:
    boost::shared_ptr<RecordingListener> MakeListener(const std::string& name)
    {
        return boost::make_shared<RecordingListener>(name, m_Journal);
    }

    MessageSender m_Bus;
    std::vector<std::string> m_Journal;
};

// Message 2 is sent while b and n have yet to hear message 1. Delivering it on the spot would give
// a:1, a:2, b:2, n:2, b:1, n:1. The expected journal also shows node listeners being served after
// the ordinary ones.
TEST_F(MessageBus, ReentrantSendIsDeliveredToEveryoneAfterTheCurrentMessage)
{
    auto first = MakeListener("a");
    auto second = MakeListener("b");
    RecordingListener node("n", m_Journal);
    first->m_React = [this](const Message& message) {
        if (message.GetId() == 1)
            m_Bus.Send(Message(2));
    };
    m_Bus.AddListener(first);
    m_Bus.AddListener(second);
    m_Bus.AddNodeListener(&node);

    m_Bus.Send(Message(1));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a:1", "b:1", "n:1", "a:2", "b:2", "n:2" }));
    EXPECT_FALSE(m_Bus.IsDelivering());
}

// Message 2 belongs to the delivery that message 1 started, so a still hears it; message 3 is a
// new outer send and reaches b alone. The reaction of a runs for message 2 as well, so removing
// the same listener twice must do no harm.
TEST_F(MessageBus, ListenerRemovedDuringDeliveryGetsTheRestOfThatDeliveryOnly)
{
    auto leaving = MakeListener("a");
    auto sender = MakeListener("b");
    leaving->m_React = [this, &leaving](const Message&) { m_Bus.RemoveListener(leaving.get()); };
    sender->m_React = [this](const Message& message) {
        if (message.GetId() == 1)
            m_Bus.Send(Message(2));
    };
    m_Bus.AddListener(leaving);
    m_Bus.AddListener(sender);

    m_Bus.Send(Message(1));
    m_Bus.Send(Message(3));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a:1", "b:1", "a:2", "b:2", "b:3" }));
    EXPECT_EQ(m_Bus.GetListenerCount(), 1);
}

// The newcomer joins once the outermost Send has finished. It therefore misses message 2, although
// that was sent after AddListener.
TEST_F(MessageBus, ListenerAddedDuringDeliveryHearsOnlyLaterSends)
{
    auto late = MakeListener("late");
    auto adder = MakeListener("adder");
    adder->m_React = [this, &late](const Message& message) {
        if (message.GetId() == 1) {
            m_Bus.AddListener(late);
            m_Bus.Send(Message(2));
        }
    };
    m_Bus.AddListener(adder);

    m_Bus.Send(Message(1));
    m_Bus.Send(Message(3));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "adder:1", "adder:2", "adder:3", "late:3" }));
}

// The removal has to cancel the pending addition too. If it looked only at the current list, late
// would join after the delivery and record late:2.
TEST_F(MessageBus, ListenerAddedAndRemovedInOneDeliveryStaysOut)
{
    auto late = MakeListener("late");
    auto adder = MakeListener("adder");
    adder->m_React = [this, &late](const Message& message) {
        if (message.GetId() == 1) {
            m_Bus.AddListener(late);
            m_Bus.RemoveListener(late.get());
        }
    };
    m_Bus.AddListener(adder);

    m_Bus.Send(Message(1));
    m_Bus.Send(Message(2));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "adder:1", "adder:2" }));
    EXPECT_EQ(m_Bus.GetListenerCount(), 1);
}

// A node listener is held by plain pointer: once it leaves (typically from
// its destructor) it must never be called again, even within the delivery.
TEST_F(MessageBus, NodeListenerRemovedDuringDeliveryIsDroppedAtOnce)
{
    auto remover = MakeListener("a");
    auto node = std::make_unique<RecordingListener>("n", m_Journal);
    remover->m_React = [this, &node](const Message& message) {
        if (message.GetId() == 1) {
            // The order matters: message 2 is queued while the node is still listed, then the node
            // leaves the bus, and only then is it destroyed. Neither the rest of message 1 nor the
            // queued message 2 may touch it afterwards.
            m_Bus.Send(Message(2));
            m_Bus.RemoveListener(node.get());
            node.reset();
        }
    };
    m_Bus.AddListener(remover);
    m_Bus.AddNodeListener(node.get());

    m_Bus.Send(Message(1));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a:1", "a:2" }));
    EXPECT_EQ(m_Bus.GetNodeListenerCount(), 0);
}

// The node lives in the test body while the bus belongs to the fixture, so an entry left over from
// the addition would point to a dead object.
TEST_F(MessageBus, NodeListenerAddedThenRemovedDuringDeliveryNeverJoins)
{
    auto adder = MakeListener("a");
    RecordingListener node("n", m_Journal);
    adder->m_React = [this, &node](const Message& message) {
        if (message.GetId() == 1) {
            m_Bus.AddNodeListener(&node);
            m_Bus.RemoveListener(&node);
        }
    };
    m_Bus.AddListener(adder);

    m_Bus.Send(Message(1));
    m_Bus.Send(Message(2));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a:1", "a:2" }));
    EXPECT_EQ(m_Bus.GetNodeListenerCount(), 0);
}

// The bus does not keep ordinary listeners alive: after the reset v is gone without any
// RemoveListener call, and its entry no longer counts.
TEST_F(MessageBus, VanishedListenerIsSkippedAndPruned)
{
    auto keeper = MakeListener("k");
    auto vanishing = MakeListener("v");
    m_Bus.AddListener(vanishing);
    m_Bus.AddListener(keeper);
    vanishing.reset();

    m_Bus.Send(Message(7));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "k:7" }));
    EXPECT_EQ(m_Bus.GetListenerCount(), 1);
}

// Both kinds are added twice, yet each message is recorded once per listener. One RemoveListener
// call must then bring each count to 0, which a second entry would prevent.
TEST_F(MessageBus, DoubleAddKeepsOneEntryAndPayloadIsShared)
{
    auto listener = MakeListener("a");
    RecordingListener node("n", m_Journal);
    m_Bus.AddListener(listener);
    m_Bus.AddListener(listener);
    m_Bus.AddNodeListener(&node);
    m_Bus.AddNodeListener(&node);
    std::vector<Qor2::MessageData*> seen;
    listener->m_React = [&seen](const Message& message) { seen.push_back(message.GetData().get()); };

    Qor2::MessageData* payload = new Qor2::MessageData;
    m_Bus.Send(Message(4, payload));
    m_Bus.Send(Message(5));

    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a:4", "n:4", "a:5", "n:5" }));
    // The listener saw the very object passed to Message, not a copy, and null where none was
    // given. The addresses are only compared here, never read through.
    EXPECT_EQ(seen, (std::vector<Qor2::MessageData*> { payload, nullptr }));
    m_Bus.RemoveListener(listener.get());
    m_Bus.RemoveListener(&node);
    EXPECT_EQ(m_Bus.GetListenerCount(), 0);
    EXPECT_EQ(m_Bus.GetNodeListenerCount(), 0);
}

} // namespace
