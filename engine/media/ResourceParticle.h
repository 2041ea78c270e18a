#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

#include <boost/shared_ptr.hpp>

namespace Qor2 {

class ParticleLibrary;

// The resource kind "Particle": one effect file of the particle kit, loaded
// into a particle library over the application's particle manager.
class ResourceParticle : public ResourceObject {
public:
    // Keys "file" and "archive" only.
    explicit ResourceParticle(const boost::shared_ptr<PropertyNode>& node);

    // A missing file is error 3; a file the kit refuses, an archived file or
    // a missing particle manager error 0. A library is made in every case.
    bool Load() override;
    // The library.
    boost::shared_ptr<BaseObject> GetObject() override;
    // Base unload, then the library goes.
    void Unload() override;
    std::string ToStringList() const override;

    class _Factory : public SharedFactory {
    public:
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    boost::shared_ptr<ParticleLibrary> m_Library;
};

} // namespace Qor2
