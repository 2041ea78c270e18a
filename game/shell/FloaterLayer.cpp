#include "game/shell/FloaterLayer.h"

#include "game/scenes/SceneGame.h"
#include "game/shell/CurrentGameScene.h"
#include "game/world/Level.h"

Qor2::GameNode* GetFloaterLayer()
{
    SceneGame* scene = GetCurrentGameScene();
    Level* level = scene ? scene->GetLevel() : nullptr;
    return level ? level->GetLayer(GAMELAYER_OVERLAY) : nullptr;
}
