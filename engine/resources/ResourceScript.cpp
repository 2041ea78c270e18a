/*
 * Makes script resources that hold the script state weakly, without keeping it alive, and that are
 * their own payload.
 */
#include "engine/resources/ResourceScript.h"

#include "engine/core/Lua.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

ResourceScript::ResourceScript(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Lua>& scriptState)
    : ResourceObject(node)
    , m_ScriptState(scriptState)
{
}

bool ResourceScript::Load()
{
    SetLoaded();
    return true;
}

boost::shared_ptr<BaseObject> ResourceScript::GetObject()
{
    // Works only on an object a shared_ptr already owns, as the factory's make_shared provides.
    return shared_from_this();
}

boost::shared_ptr<BaseObject> ResourceScript::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<ResourceScript>(node, m_ScriptState);
}

} // namespace Qor2
