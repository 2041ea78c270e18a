#pragma once
#include "engine/core/BaseObject.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {

class PropertyNode;

// A player profile as the engine knows it: a name. The game derives its
// profile, registers it with the object factory and sets that registered
// type name on its index element, so that the index can make it again.
class AbstractPlayer : public BaseObject {
public:
    explicit AbstractPlayer(const std::string& name);
    // From an element of the player index: its "name", when it has one.
    explicit AbstractPlayer(const boost::shared_ptr<PropertyNode>& node);
    ~AbstractPlayer() override = default;

    // Writes the player into its element of the index; the base adds the
    // untyped value "name".
    virtual void WriteIndexEntry(const boost::shared_ptr<PropertyNode>& node);
    // The player's own file: what Save puts into the node "player" (nothing
    // in the base, and then no file is written) and Load reads back.
    virtual void Save(const boost::shared_ptr<PropertyNode>& node);
    virtual void Load(const boost::shared_ptr<PropertyNode>& node);
    // Called when the player stops being the current one.
    virtual void Unload() { }

    const std::string& GetName() const { return m_Name; }
    bool IsNamed() const { return m_Named; }

protected:
    std::string m_Name;
    bool m_Named = false;
};

} // namespace Qor2
