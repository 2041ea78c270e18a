#pragma once
#include "game/service/Appliance.h"
#include "game/world/B2ObjectWrapper.h"

// An appliance of a script class.
using ApplianceWrapper = ScriptWrappedObject<Appliance>;
