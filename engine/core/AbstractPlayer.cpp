#include "engine/core/AbstractPlayer.h"

#include "engine/core/PropertyTree.h"
#include "engine/core/UTF8String.h"

namespace Qor2 {

// A name that is not valid UTF-8 is stored repaired, so that the name in the
// index reads back as the very name the game holds.
AbstractPlayer::AbstractPlayer(const std::string& name)
    : m_Name(ToValidUtf8(name))
    , m_Named(!name.empty())
{
}

AbstractPlayer::AbstractPlayer(const boost::shared_ptr<PropertyNode>& node)
{
    if (node && node->HasProperty("name")) {
        m_Name = ToValidUtf8(node->GetPropertyString("name"));
        m_Named = true;
    }
}

void AbstractPlayer::WriteIndexEntry(const boost::shared_ptr<PropertyNode>& node)
{
    node->AddValue(new PropertyValue("name", m_Name, true));
}

void AbstractPlayer::Save(const boost::shared_ptr<PropertyNode>&)
{
}

void AbstractPlayer::Load(const boost::shared_ptr<PropertyNode>&)
{
}

} // namespace Qor2
