#pragma once
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Qor2 {

class Graphics;
class ParticleDevice;
class Renderer;

namespace ParticleKit {
class Library;
}

// Owns the particle kit's library and the drawing device it draws through;
// one per application, made by the start-up command "particlemanager".
class ParticleManager : public boost::enable_shared_from_this<ParticleManager> {
public:
    ParticleManager();
    // The device goes first, then the kit's library is shut down.
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Makes the kit's library and the device over this manager (which must
    // already be held by a shared pointer) and the renderer. False when the
    // kit could not make its vertex buffer.
    bool Init(const boost::shared_ptr<Renderer>& renderer);
    // The context the next draws go to; none after an effect has drawn.
    void SetGraphics(const boost::shared_ptr<Graphics>& graphics);

    // Null before Init.
    ParticleKit::Library* GetKitLibrary() const { return m_KitLibrary.get(); }
    ParticleDevice* GetDevice() const { return m_Device.get(); }

private:
    std::unique_ptr<ParticleDevice> m_Device;
    std::unique_ptr<ParticleKit::Library> m_KitLibrary;
};

} // namespace Qor2
