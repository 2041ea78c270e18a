#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/world/ActorTask.h"
#include "game/world/GridNode.h"

#include <cstdint>
#include <string>

// The hooks of objects and appliances as script methods. The first function
// of each is the game's virtual operation (a call on any object); the
// second is the default, the class's own operation called directly, which
// a script class reaches through the class table (Appliance.onClick(self))
// and which a wrapper runs when its script class has no function.
template <class Game> struct ObjectHookDefaults {
    static bool OnClick(Game& self) { return self.Game::OnClick(); }
    static std::string CalcImageName(Game& self, const std::string& name) { return self.Game::CalcImageName(name); }
    static void OnCreate(Game& self) { self.Game::OnCreate(); }
    static void OnPlace(Game& self) { self.Game::OnPlace(); }
    static void OnTick(Game& self, int32_t elapsedMs) { self.Game::OnTick(elapsedMs); }
    static void CreateHighlight(Game& self) { self.Game::CreateHighlight(); }
    static bool OnWorkStart(Game& self, ActorTask* task) { return self.Game::OnWorkStart(task); }
    static bool OnWorkUpdate(Game& self, ActorTask* task, int32_t elapsedMs)
    {
        return self.Game::OnWorkUpdate(task, elapsedMs);
    }
    static void OnWorkComplete(Game& self, ActorTask* task) { self.Game::OnWorkComplete(task); }
    static bool OnWorkClick(Game& self, ActorTask* task) { return self.Game::OnWorkClick(task); }
    static CheckedRef<GridNode> GetWorkNode(Game& self) { return MakeCheckedRef(self.Game::GetWorkNode()); }
    static CheckedRef<GridNode> GetWorkNodeVirtual(Game& self) { return MakeCheckedRef(self.GetWorkNode()); }
};

template <class Game, class Class> void DefObjectHooks(Class& bound)
{
    using Defaults = ObjectHookDefaults<Game>;
    bound.def("onTick", &Game::OnTick, &Defaults::OnTick)
        .def("onClick", &Game::OnClick, &Defaults::OnClick)
        .def("onCreate", &Game::OnCreate, &Defaults::OnCreate)
        .def("onPlace", &Game::OnPlace, &Defaults::OnPlace)
        .def("onWorkStart", &Game::OnWorkStart, &Defaults::OnWorkStart)
        .def("onWorkUpdate", &Game::OnWorkUpdate, &Defaults::OnWorkUpdate)
        .def("onWorkComplete", &Game::OnWorkComplete, &Defaults::OnWorkComplete)
        .def("onWorkClick", &Game::OnWorkClick, &Defaults::OnWorkClick)
        .def("getWorkNode", &Defaults::GetWorkNodeVirtual, &Defaults::GetWorkNode)
        .def("calcImageName", &Game::CalcImageName, &Defaults::CalcImageName)
        .def("createHighlight", &Game::CreateHighlight, &Defaults::CreateHighlight);
}
