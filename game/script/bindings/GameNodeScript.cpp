/*
 * Registers the scene node, the base that other script classes build on, so it has to be
 * registered before them. Scripts get its name, tag, position and state flags directly from the
 * members. Adding a child or a particle effect goes through free functions that return a checked
 * reference to what was added.
 */
#include "engine/media/ParticleEffect.h"
#include "engine/scene/GameNode.h"
#include "game/script/ParticlePlacement.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Qor2::GameNode> AddChild(Qor2::GameNode& self, Qor2::GameNode* child)
{
    // Nil from a script arrives as a null pointer. It is caught here, so AddChild isn't called and
    // the script gets nil back. Otherwise the script receives the node that AddChild returns.
    return MakeCheckedRef(child ? self.AddChild(child) : nullptr);
}

CheckedRef<Qor2::ParticleEffect> AddEffectAfter(Qor2::GameNode& self, const std::string& blueprint)
{
    // A null effect comes back as nil. Two script names share this function, so a change here
    // affects both.
    return MakeCheckedRef(AddParticleEffectAfter(self, blueprint));
}

} // namespace

void RegisterScriptGameNode(lua_State* raw)
{
    using Node = Qor2::GameNode;
    // Both names place the effect after the node: scripts use either.
    luabind::module(raw)[luabind::class_<Node>("GameNode")
                             .def("getName", &Node::GetName)
                             .def("setName", &Node::SetName)
                             .def("getTag", &Node::GetTag)
                             .def("setTag", &Node::SetTag)
                             .def("getX", &Node::GetX)
                             .def("getY", &Node::GetY)
                             .def("setX", &Node::SetX)
                             .def("setY", &Node::SetY)
                             .def("isVisible", &Node::IsVisible)
                             .def("setVisible", &Node::SetVisible)
                             .def("isSuspended", &Node::IsSuspended)
                             .def("setSuspended", &Node::SetSuspended)
                             .def("isObsolete", &Node::IsObsolete)
                             .def("setObsolete", &Node::SetObsolete)
                             .def("getParentX", &Node::GetParentX)
                             .def("getParentY", &Node::GetParentY)
                             .def("getScreenX", &Node::GetScreenX)
                             .def("getScreenY", &Node::GetScreenY)
                             .def("addChild", &AddChild)
                             .def("addParticleEffectAfter", &AddEffectAfter)
                             .def("addParticleEffectBefore", &AddEffectAfter)];
}
