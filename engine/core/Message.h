#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>

namespace Qor2 {

// Base of every message payload; senders derive their own.
class MessageData {
public:
    virtual ~MessageData() = default;
};

// One notification of the message bus: an id defined by its sender and an
// optional payload shared between every copy of the message.
class Message {
public:
    // Takes ownership of the payload; a null payload gives an empty one.
    explicit Message(int32_t id, MessageData* payload = nullptr)
        : m_Id(id)
        , m_Data(payload)
    {
    }

    Message(int32_t id, boost::shared_ptr<MessageData> payload)
        : m_Id(id)
        , m_Data(std::move(payload))
    {
    }

    virtual ~Message() = default;
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;

    int32_t GetId() const { return m_Id; }
    const boost::shared_ptr<MessageData>& GetData() const { return m_Data; }

private:
    int32_t m_Id;
    boost::shared_ptr<MessageData> m_Data;
};

// A payload of one value, such as the window's new fullscreen, minimised or
// active state (ids 514, 517 and 518).
template <typename T> class TemplateMessageData : public MessageData {
public:
    explicit TemplateMessageData(const T& value)
        : m_Value(value)
    {
    }

    const T& GetValue() const { return m_Value; }

private:
    T m_Value;
};

} // namespace Qor2
