#pragma once
#include "engine/core/Application.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/media/ParticleManager.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace ParticleTesting {

// Three emitters: "burst" shows 4 particles for 0.45 s of effect time and is
// done; "stream" emits 20 per second for as long as emission is on.
// "nothing" never emits.
inline const char* const kEffectFile = R"(<root>
  <Vector id="textures"><Texture name="glow" shape="disc" size="4"/></Vector>
  <Vector id="emitters">
    <Emitter name="burst" texture="glow" burst="4" life="0.45" speed="0" sizestart="4"/>
    <Emitter name="stream" rate="20" life="0.15"/>
    <Emitter name="nothing"/>
  </Vector>
</root>)";

// An application with a recording renderer, its particle manager and a
// resource manager whose section "effects" holds the "Particle" resource
// "EFFECT" over kEffectFile, in a private data folder.
class ParticleApplication : public Qor2::Application {
public:
    ParticleApplication()
        : Qor2::Application("properties/application.xml")
    {
        renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Renderer = renderer;
        CreateObjectFactory();
        m_ParticleManager = boost::make_shared<Qor2::ParticleManager>();
        m_ParticleManager->Init(m_Renderer);
        CreateResourceManager();
    }

    void DropParticleManager() { m_ParticleManager.reset(); }

    boost::shared_ptr<GraphicsTesting::RecordingRenderer> renderer;
};

class ParticleFixture : public ResourceTesting::ApplicationFixture<ParticleApplication> {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        TestSupport::WriteTextFile(m_Folder + "/effect.xml", kEffectFile);
        TestSupport::WriteTextFile(m_Folder + "/resources.xml",
            "<root><Vector id=\"Sections\"><Section name=\"effects\">"
            "<Particle id=\"EFFECT\" file=\"effect.xml\"/>"
            "<Particle id=\"ZIPPED\" file=\"effect.xml\" archive=\"zip\"/>"
            "<Particle id=\"MISSING\" file=\"gone.xml\"/>"
            "</Section></Vector></root>");
        StartApplication();
    }

    boost::shared_ptr<Qor2::ParticleLibrary> GetEffectLibrary()
    {
        return boost::dynamic_pointer_cast<Qor2::ParticleLibrary>(
            m_Application->GetResourceManager()->GetResourceData("EFFECT", "effects"));
    }
};

} // namespace ParticleTesting
