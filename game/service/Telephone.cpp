/*
 * Keeps the telephone's ringing state and turns clicks into queued work. Ring sets m_Ringing,
 * shows the effect and starts the sound; HangUp undoes all three. A click leaves that state alone
 * and passes a task to g_TaskManager when there is one.
 */
#include "game/service/Telephone.h"

#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2TaskManager.h"

Telephone::Telephone(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
    , m_WorkTime(GetConstantInteger("TELEPHONE_WORK_TIME"))
{
    Animate(m_BaseName, 0, false, -1, false);
    CreateHighlight();
    // The effect is a child node, so its offsets count from the telephone; it stays hidden until
    // Ring.
    m_Effect = new Qor2::Sprite(GetConstantFloat("PHONE_EFFECT_X"), GetConstantFloat("PHONE_EFFECT_Y"),
        FindImage("OBJECT_PHONE_EFFECT", GetDefaultSection()));
    m_Effect->SetVisible(false);
    Qor2::GameNode::SetParent(m_Effect, this);
}

bool Telephone::OnClick()
{
    B2Object::OnClick();
    if (!IsSelected())
        SetSelected(true);
    if (g_TaskManager)
        g_TaskManager->QueueTelephoneTask(nullptr);
    return false;
}

void Telephone::Ring()
{
    // A second call during a ring must not start the looping sound again.
    if (m_Ringing)
        return;
    m_Ringing = true;
    m_Effect->SetVisible(true);
    PlaySound("SOUND_PHONE_RINGS", "sound", true);
}

void Telephone::HangUp()
{
    m_Effect->RemoveModifiers();
    m_Effect->SetVisible(false);
    m_Ringing = false;
    // The manager or the heroine may be absent; the hang-up goes on without them.
    if (B2Person* norla = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr)
        norla->ClearOverhead();
    PlayGameSound("SOUND_PHONE_HANG_UP", "sound");
    StopSound("SOUND_PHONE_RINGS");
}

Qor2::BaseObject* Telephone::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Telephone(node);
}
