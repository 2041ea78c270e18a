#include "game/shell/GameConstants.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"

namespace {

boost::shared_ptr<Qor2::BasicProperties> Constants()
{
    return g_Application ? g_Application->GetBasicProperties() : boost::shared_ptr<Qor2::BasicProperties>();
}

} // namespace

int32_t GetConstantInteger(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Constants();
    return constants ? constants->GetInteger(name) : 0;
}

float GetConstantFloat(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Constants();
    return constants ? constants->GetFloat(name) : 0.0f;
}

bool GetConstantBool(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Constants();
    return constants && constants->GetBoolean(name);
}
