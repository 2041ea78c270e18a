// The grid's service points: the work cells of the objects the object
// manager filed as the level's counter, register and telephone.
#include "game/service/Counter.h"
#include "game/service/ObjectManager.h"
#include "game/service/Register.h"
#include "game/service/Telephone.h"
#include "game/world/Grid.h"

namespace {

GridNode* WorkNodeOf(B2Object* object)
{
    return object ? object->GetWorkNode() : nullptr;
}

} // namespace

GridNode* Grid::GetCounterNode() const
{
    return WorkNodeOf(g_ObjectManager ? g_ObjectManager->GetCounter() : nullptr);
}

GridNode* Grid::GetRegisterNode() const
{
    return WorkNodeOf(g_ObjectManager ? g_ObjectManager->GetRegister() : nullptr);
}

GridNode* Grid::GetTelephoneNode() const
{
    return WorkNodeOf(g_ObjectManager ? g_ObjectManager->GetTelephone() : nullptr);
}
