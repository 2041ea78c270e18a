#pragma once

namespace Qor2 {

class Message;

// Something the message bus delivers to. A listener leaves the application's
// bus when it is destroyed, so a dying listener is never called again.
class iMessageListener {
public:
    virtual ~iMessageListener();
    virtual void OnMessage(const Message& message) = 0;
};

} // namespace Qor2
