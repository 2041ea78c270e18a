#include "game/service/Norla.h"

#include "game/world/B2Task.h"

Norla::Norla()
    : B2Person("INGAME_PERSON_NORLA")
{
    SetType("norla");
    SetButtX(20.0f);
    SetShadowX(3.0f);
    for (const char* name : { "WALK_UP_PLATE", "WALK_DOWN_PLATE", "WALK_RIGHT_PLATE", "CLEAN", "CLEAN_RIGHT", "WORK",
             "WORK_FRONT", "WORK_RIGHT" })
        Animate(name, 0, false, -1, false);
}

bool Norla::AcceptTask(B2Task* task) const
{
    return task && (!task->GetOwner() || task->GetOwner() == this);
}

std::string Norla::CalcImageName(const std::string& name)
{
    const std::string animation = IsSitting() && name == "IDLE" ? std::string("SIT") : name;
    std::string imageName = B2Person::CalcImageName(animation);
    if (m_CarriesPlate && (animation == "IDLE" || animation == "WALK"))
        imageName += "_PLATE";
    return imageName;
}

void Norla::SetCarryingPlate(bool carries)
{
    if (carries == m_CarriesPlate)
        return;
    m_CarriesPlate = carries;
    ReplayAnimation();
}
