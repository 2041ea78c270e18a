/*
 * Ties one effect file to the manager's kit library, from loading it and making its textures to
 * handing out emitters by name. The manager is held weakly and locked for each use, so this object
 * does not keep it alive and copes with its going first. Until a Load succeeds, the queries answer
 * empty or false.
 */
#include "engine/media/ParticleLibrary.h"

#include "engine/core/ArchiveMode.h"
#include "engine/media/ParticleKit.h"
#include "engine/media/ParticleManager.h"

namespace Qor2 {

ParticleLibrary::ParticleLibrary(const boost::weak_ptr<ParticleManager>& manager)
    : m_Manager(manager)
{
}

ParticleLibrary::~ParticleLibrary()
{
    const boost::shared_ptr<ParticleManager> manager = m_Manager.lock();
    if (manager && m_KitFile && manager->GetKitLibrary())
        manager->GetKitLibrary()->ReleaseTextures(*m_KitFile);
    m_KitFile.reset();
}

int32_t ParticleLibrary::Load(const std::string& fileName, int32_t archiveMode)
{
    if (m_KitFile)
        return PARTICLE_LOAD_ALREADY_LOADED;
    const boost::shared_ptr<ParticleManager> manager = m_Manager.lock();
    if (!manager)
        return PARTICLE_LOAD_NO_MANAGER;
    // The default is resolved before the mode is tested, so ARCHIVE_DEFAULT succeeds only while
    // g_DefaultArchiveMode is ARCHIVE_FILE.
    if (archiveMode & ARCHIVE_DEFAULT)
        archiveMode = g_DefaultArchiveMode;
    ParticleKit::Library* kit = manager->GetKitLibrary();
    if (archiveMode != ARCHIVE_FILE || !kit)
        return PARTICLE_LOAD_FAILED;
    ParticleKit::File* file = kit->LoadFile(fileName);
    if (!file)
        return PARTICLE_LOAD_FAILED;
    // Set only after a successful read, so a failed Load can be tried again.
    m_KitFile.reset(file);
    m_FileName = fileName;
    // A texture the device cannot make leaves its emitters untextured.
    kit->CreateTextures(*m_KitFile);
    return PARTICLE_LOAD_OK;
}

boost::shared_ptr<ParticleKit::Emitter> ParticleLibrary::CreateEmitter(const std::string& name) const
{
    if (!m_KitFile)
        return boost::shared_ptr<ParticleKit::Emitter>();
    // Null for an unknown name becomes an empty shared pointer.
    return boost::shared_ptr<ParticleKit::Emitter>(m_KitFile->CreateEmitter(name));
}

bool ParticleLibrary::HasEmitter(const std::string& name) const
{
    return m_KitFile && m_KitFile->HasEmitter(name);
}

std::string ParticleLibrary::GetFirstEmitterName() const
{
    return m_KitFile ? m_KitFile->GetEmitterName(0) : std::string();
}

std::string ParticleLibrary::ToStringList() const
{
    return ToStringable::ToStringList() + "\"" + m_FileName + "\"";
}

} // namespace Qor2
