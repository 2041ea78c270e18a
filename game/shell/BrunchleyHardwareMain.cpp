#include "game/shell/BrunchleyHardwareMain.h"

BrunchleyHardwareMain::BrunchleyHardwareMain(const std::string& propertiesPath)
    : Qor2::Application(propertiesPath)
{
}

BrunchleyHardwareMain::~BrunchleyHardwareMain() = default;
