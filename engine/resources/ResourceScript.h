#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

namespace Qor2 {

class Lua;

// A script named in a resource description. Scripts are run by the script
// state when asked for, so a load only marks the resource loaded.
class ResourceScript : public ResourceObject, public boost::enable_shared_from_this<ResourceScript> {
public:
    ResourceScript(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Lua>& scriptState);

    bool Load() override;
    boost::shared_ptr<BaseObject> GetObject() override;

    boost::shared_ptr<Lua> GetScriptState() const { return m_ScriptState.lock(); }

    class _Factory : public SharedFactory {
    public:
        explicit _Factory(const boost::weak_ptr<Lua>& scriptState)
            : m_ScriptState(scriptState)
        {
        }
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;

    private:
        boost::weak_ptr<Lua> m_ScriptState;
    };

private:
    boost::weak_ptr<Lua> m_ScriptState;
};

} // namespace Qor2
