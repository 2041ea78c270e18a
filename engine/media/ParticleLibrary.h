#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/ToStringable.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class ParticleManager;

namespace ParticleKit {
class Emitter;
class File;
} // namespace ParticleKit

// Results of ParticleLibrary::Load.
enum eParticleLoadResult : int32_t {
    PARTICLE_LOAD_OK = 0,
    PARTICLE_LOAD_ALREADY_LOADED = -1,
    PARTICLE_LOAD_NO_MANAGER = -2,
    PARTICLE_LOAD_FAILED = -3,
};

// One loaded effect file of the particle kit, with its textures.
class ParticleLibrary : public BaseObject, public ToStringable {
public:
    explicit ParticleLibrary(const boost::weak_ptr<ParticleManager>& manager);
    // Releases the file's textures while the manager lives, then the file.
    ~ParticleLibrary() override;
    ParticleLibrary(const ParticleLibrary&) = delete;
    ParticleLibrary& operator=(const ParticleLibrary&) = delete;

    // An eParticleLoadResult. Effect files are read only as plain files:
    // any archive mode but the plain one (after the default is put in)
    // fails.
    int32_t Load(const std::string& fileName, int32_t archiveMode);
    // Empty without a file or for a name the file lacks.
    boost::shared_ptr<ParticleKit::Emitter> CreateEmitter(const std::string& name) const;
    bool HasEmitter(const std::string& name) const;
    // Empty without a file.
    std::string GetFirstEmitterName() const;
    boost::shared_ptr<ParticleManager> GetManager() const { return m_Manager.lock(); }
    bool IsLoaded() const { return static_cast<bool>(m_KitFile); }

    std::string ToStringList() const override;

private:
    boost::weak_ptr<ParticleManager> m_Manager;
    boost::shared_ptr<ParticleKit::File> m_KitFile;
    std::string m_FileName;
};

} // namespace Qor2
