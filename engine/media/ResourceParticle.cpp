/*
 * Presents an effect file as a resource: Load wraps it in a new ParticleLibrary, which GetObject
 * hands out.
 */
#include "engine/media/ResourceParticle.h"

#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/media/ParticleManager.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

ResourceParticle::ResourceParticle(const boost::shared_ptr<PropertyNode>& node)
    : ResourceObject(node)
{
}

bool ResourceParticle::Load()
{
    // Made before the file is checked, so GetObject answers an unloaded library, not null, after a
    // failure.
    m_Library = boost::make_shared<ParticleLibrary>(AppParticleManager());
    if (!FileExists(m_File))
        SetError(RESOURCE_ERROR_FILE_NOT_FOUND);
    else if (m_Library->Load(m_File, m_ArchiveMode) < 0)
        SetError(RESOURCE_ERROR_UNSPECIFIED);
    // Marked loaded even after an error; the return value tells the two apart.
    SetLoaded();
    return !HasError();
}

boost::shared_ptr<BaseObject> ResourceParticle::GetObject()
{
    return m_Library;
}

void ResourceParticle::Unload()
{
    ResourceObject::Unload();
    // Drops only this reference; holders of the object keep the library alive.
    m_Library.reset();
}

std::string ResourceParticle::ToStringList() const
{
    return ResourceObject::ToStringList() + " Particle";
}

boost::shared_ptr<BaseObject> ResourceParticle::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<ResourceParticle>(node);
}

} // namespace Qor2
