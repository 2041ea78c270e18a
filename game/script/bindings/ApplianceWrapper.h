#pragma once
#include "game/service/Appliance.h"
#include "game/script/bindings/B2ObjectWrapper.h"

// An appliance of a script class.
using ApplianceWrapper = ScriptWrappedObject<Appliance>;
