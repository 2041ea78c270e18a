#include "engine/core/MessageListener.h"

#include "engine/core/Application.h"
#include "engine/core/MessageSender.h"

namespace Qor2 {

iMessageListener::~iMessageListener()
{
    if (!g_Application)
        return;
    if (const boost::shared_ptr<MessageSender> bus = g_Application->GetMessageSender())
        bus->RemoveListener(this);
}

} // namespace Qor2
