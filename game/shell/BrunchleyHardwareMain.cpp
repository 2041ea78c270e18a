#include "game/shell/BrunchleyHardwareMain.h"

#include "engine/core/PropertyTree.h"
#include "game/shell/BrunchleyGameSettings.h"

BrunchleyHardwareMain::BrunchleyHardwareMain(const std::string& propertiesPath)
    : Qor2::Application(propertiesPath)
{
}

BrunchleyHardwareMain::~BrunchleyHardwareMain() = default;

bool BrunchleyHardwareMain::IsCommandEnabled(const Qor2::PropertyNode& element)
{
    if (element.GetPropertyBool("onlydebug") || element.GetPropertyBool("onlydev"))
        return false;
    return Qor2::Application::IsCommandEnabled(element);
}

std::unique_ptr<Qor2::GameSettings> BrunchleyHardwareMain::CreateGameSettings()
{
    return std::make_unique<BrunchleyGameSettings>();
}

void StopApplication()
{
    if (g_Application)
        g_Application->StopRunning();
}
