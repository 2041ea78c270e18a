/*
 * Takes a dying listener off the application's message bus, doing nothing when there is no bus.
 */
#include "engine/core/MessageListener.h"

#include "engine/core/Application.h"
#include "engine/core/MessageSender.h"

namespace Qor2 {

iMessageListener::~iMessageListener()
{
    if (const boost::shared_ptr<MessageSender> bus = AppMessageSender())
        bus->RemoveListener(this);
}

} // namespace Qor2
