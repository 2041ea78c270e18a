#include "game/shell/FloaterLayer.h"

// Until the playing scene and its level exist, no day can be played, so there
// is never a layer to find. The playing scene's lookup goes here.
Qor2::GameNode* GetFloaterLayer()
{
    return nullptr;
}
