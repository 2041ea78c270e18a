/*
 * Gives the day's scripts their way into the running game: managers, player, level, scene, event
 * bar and single objects. The functions look their object up on each call and wrap it in a checked
 * reference, so a script that asks again gets the current one. An object that does not exist is
 * passed on as null rather than raising an error here.
 */
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptGlobals.h"
#include "game/service/Appliance.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/EventBar.h"
#include "game/shell/GameScenes.h"
#include "game/world/B2Object.h"
#include "game/world/Grid.h"
#include "game/world/HintManager.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"
#include "game/service/ObjectManager.h"
#include "game/world/UpgradeManager.h"

#include <luabind/luabind.hpp>

namespace {

// Each manager is nil before the level has built it and after it is gone.
template <class T> CheckedRef<T> GetInstance()
{
    // One template serves all the managers that are engine singletons; a further one needs only
    // another line in ScriptAccessGlobals.
    return MakeCheckedRef(Qor2::iInstance<T>::GetInstance());
}

CheckedRef<BrunchleyTrophyManager> GetBrunchleyTrophyManager()
{
    // This manager belongs to the player and is no singleton, so GetInstance cannot serve it.
    BrunchleyPlayer* player = GetCurrentPlayer();
    return MakeCheckedRef(player ? player->GetTrophyManager() : nullptr);
}

CheckedRef<BrunchleyPlayer> GetPlayer()
{
    return MakeCheckedRef(GetCurrentPlayer());
}

CheckedRef<Level> GetLevel()
{
    return MakeCheckedRef(GetRunningLevel());
}

CheckedRef<LevelInput> GetInput()
{
    const Level* level = GetRunningLevel();
    // The input belongs to the level, so without a running level there is none to ask for.
    return MakeCheckedRef(level ? level->GetInput() : nullptr);
}

CheckedRef<SceneGame> GetScene()
{
    return MakeCheckedRef(GetCurrentGameScene());
}

// The introductory day's bar while that day plays, else the career's.
CheckedRef<EventBar> GetEventBar()
{
    Qor2::GameNode* scene = g_SceneGameCareer;
    // The intro scene may exist without being the one played, so its existence alone does not
    // decide. The cast brings it to the type of the current scene, so that the two pointers can be
    // compared.
    if (g_SceneGameIntro && GetCurrentGameScene() == dynamic_cast<SceneGame*>(g_SceneGameIntro))
        scene = g_SceneGameIntro;
    // The search runs under the chosen scene only; a child of that name that is no EventBar
    // becomes null in the cast below.
    Qor2::GameNode* bar = scene ? scene->FindChild(SceneGame::kEventBar, true) : nullptr;
    return MakeCheckedRef(dynamic_cast<EventBar*>(bar));
}

// The first appliance's product of that name (base or full name).
CheckedRef<Product> GetProduct(const std::string& name)
{
    // The object manager can be absent, so it is tested before the search; an unknown name and a
    // missing manager look the same to the script.
    return MakeCheckedRef(g_ObjectManager ? g_ObjectManager->FindProduct(name) : nullptr);
}

CheckedRef<Appliance> GetAppliance(const std::string& id)
{
    return MakeCheckedRef(g_ObjectManager ? g_ObjectManager->GetAppliance(id) : nullptr);
}

CheckedRef<B2Object> GetObject(const std::string& name)
{
    return MakeCheckedRef(g_ObjectManager ? g_ObjectManager->GetObject(name) : nullptr);
}

} // namespace

// The strings are the names scripts call, so renaming one breaks the scripts that use it. The
// commas are luabind's operator and chain the definitions into one scope; nothing is bound until
// RegisterScriptGlobals hands that scope to a module.
luabind::scope ScriptAccessGlobals()
{
    return luabind::def("getHintManager", &GetInstance<HintManager>),
           luabind::def("getPeopleManager", &GetInstance<PeopleManager>),
           luabind::def("getProductManager", &GetInstance<ProductManager>),
           luabind::def("getObjectManager", &GetInstance<ObjectManager>),
           luabind::def("getUpgradeManager", &GetInstance<UpgradeManager>),
           luabind::def("getBrunchleyTrophyManager", &GetBrunchleyTrophyManager),
           luabind::def("getGrid", &GetInstance<Grid>), luabind::def("getPlayer", &GetPlayer),
           luabind::def("getLevel", &GetLevel), luabind::def("getInput", &GetInput),
           luabind::def("getScene", &GetScene), luabind::def("getTray", &GetInstance<WorkerTray>),
           luabind::def("getEventBar", &GetEventBar), luabind::def("getProduct", &GetProduct),
           luabind::def("getAppliance", &GetAppliance), luabind::def("getObject", &GetObject);
}
