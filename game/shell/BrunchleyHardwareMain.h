#pragma once
#include "engine/core/Application.h"

// The game's application object.
class BrunchleyHardwareMain : public Qor2::Application {
public:
    explicit BrunchleyHardwareMain(const std::string& propertiesPath);
    ~BrunchleyHardwareMain() override;
};
