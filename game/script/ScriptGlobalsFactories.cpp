#include "game/script/ScriptGlobals.h"
#include "game/script/ScriptManager.h"
#include "game/service/Order.h"
#include "game/shell/ProgressBar.h"
#include "game/world/ActorSprite.h"
#include "game/world/B2Sprite.h"
#include "game/world/HLObject.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <new>
#include <vector>

namespace {

// A new object belongs to the node the script adds it to. The day's state
// holds it as well until the state closes, so that an object the script
// never adds anywhere goes with the day instead of staying for good.
class NewObjects {
public:
    void Hold(Qor2::GameNode* node) { m_Held.emplace_back(node); }

    static NewObjects* Of(lua_State* raw)
    {
        lua_rawgetp(raw, LUA_REGISTRYINDEX, &kKey);
        auto* held = static_cast<NewObjects*>(lua_touserdata(raw, -1));
        lua_pop(raw, 1);
        if (held)
            return held;
        held = new (lua_newuserdata(raw, sizeof(NewObjects))) NewObjects();
        lua_createtable(raw, 0, 1);
        lua_pushcfunction(raw, &Close);
        lua_setfield(raw, -2, "__gc");
        lua_setmetatable(raw, -2);
        lua_rawsetp(raw, LUA_REGISTRYINDEX, &kKey);
        return held;
    }

private:
    static int Close(lua_State* raw)
    {
        static_cast<NewObjects*>(lua_touserdata(raw, 1))->~NewObjects();
        return 0;
    }

    static const char kKey;
    std::vector<Qor2::SmartPtr<Qor2::GameNode>> m_Held;
};

const char NewObjects::kKey = 0;

template <class T> CheckedRef<T> Create()
{
    T* object = new T();
    KeepWithTheDay(object);
    return MakeCheckedRef(object);
}

} // namespace

void KeepWithTheDay(Qor2::GameNode* node)
{
    if (node && g_ScriptLuaState)
        NewObjects::Of(g_ScriptLuaState)->Hold(node);
}

luabind::scope ScriptFactoryGlobals()
{
    return luabind::def("createOrder", &Create<Order>), luabind::def("createSprite", &Create<B2Sprite>),
           luabind::def("createActorSprite", &Create<ActorSprite>), luabind::def("createHLObject", &Create<HLObject>),
           luabind::def("createFillProgressBar", &Create<FillProgressBar>),
           luabind::def("createCursorProgressBar", &Create<CursorProgressBar>),
           luabind::def("createCounterCursorProgressBar", &Create<CounterCursorProgressBar>);
}
