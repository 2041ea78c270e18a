/*
 * Builds the kit library and its drawing device in Init, joins them, and takes both down in the
 * destructor.
 */
#include "engine/media/ParticleManager.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"
#include "engine/media/ParticleDevice.h"
#include "engine/media/ParticleKit.h"

namespace Qor2 {

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager()
{
    m_Device.reset();
    if (m_KitLibrary)
        m_KitLibrary->Shutdown();
    m_KitLibrary.reset();
}

bool ParticleManager::Init(const boost::shared_ptr<Renderer>& renderer)
{
    m_KitLibrary = std::make_unique<ParticleKit::Library>();
    // weak_from_this is still empty inside a constructor, which is why this is done in Init.
    m_Device = std::make_unique<ParticleDevice>(weak_from_this(), renderer);
    return m_KitLibrary->Init(m_Device.get());
}

void ParticleManager::SetGraphics(const boost::shared_ptr<Graphics>& graphics)
{
    // Before Init the call does nothing.
    if (m_Device)
        m_Device->SetGraphics(graphics);
}

} // namespace Qor2
