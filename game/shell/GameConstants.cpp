/*
 * Looks up named constants in the application's properties. Each call fetches the shared pointer
 * anew and holds it during the lookup, and without properties a time read here is simply 0.
 */
#include "game/shell/GameConstants.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"

int32_t GetConstantInteger(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetInteger(name) : 0;
}

float GetConstantFloat(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetFloat(name) : 0.0f;
}

bool GetConstantBool(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants && constants->GetBoolean(name);
}
