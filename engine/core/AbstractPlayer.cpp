#include "engine/core/AbstractPlayer.h"

#include "engine/core/PropertyTree.h"

namespace Qor2 {

AbstractPlayer::AbstractPlayer(const std::string& name)
    : m_Name(name)
    , m_Named(!name.empty())
{
}

AbstractPlayer::AbstractPlayer(const boost::shared_ptr<PropertyNode>& node)
{
    if (node && node->HasProperty("name")) {
        m_Name = node->GetPropertyString("name");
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
