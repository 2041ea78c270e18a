/*
 * The selected flag set by a click keeps later clicks from queuing the register work again until
 * RegisterTask::Complete clears it.
 */
#include "game/service/Register.h"

#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/world/B2TaskManager.h"

Register::Register(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
    , m_WorkTime(GetConstantInteger("REGISTER_WORK_TIME"))
{
    Animate(m_BaseName, 0, false, -1, false);
    SetType("register");
    CreateHighlight();
}

bool Register::OnClick()
{
    B2Object::OnClick();
    PlayGameSound("SOUND_REGISTER_PAY_1", "sound");
    // Tested after the sound, so a repeated click is still heard but queues nothing.
    if (IsSelected())
        return false;
    if (g_TaskManager)
        g_TaskManager->QueueRegisterTask(nullptr);
    SetSelected(true);
    return false;
}

Qor2::BaseObject* Register::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Register(node);
}
